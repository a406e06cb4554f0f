/*
 * Builds small media files: WAV bytes are assembled by hand, while compressed sound and movies go
 * through FFmpeg's encoders and muxer. For those, the streams are set up and opened, the header is
 * written, frames are encoded, each encoder is drained with a null frame, and the trailer and
 * rename come last. Errors travel as text, empty meaning success. An output that stops partway has
 * its temporary file removed by its destructor.
 */
#include "platform/MediaWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/AvError.h"
#include "platform/FolderItem.h"

namespace platform::MediaWriter {

namespace {

constexpr int kMediaWriterSoundRate = 44100;

// Appends the low `bytes` bytes of the value, least significant first: 44100 (0xAC44) in 4 bytes
// becomes 44 AC 00 00.
void PutLittle(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

// One stream being encoded into the output file.
struct EncodedStream {
  // Owned here; null until AddStream has allocated it, which WriteMovie uses to tell whether there
  // is sound.
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  int64_t next = 0;  // the next frame's time in the codec's time base
  ~EncodedStream() { avcodec_free_context(&codec); }
};

// The output file under a temporary name, renamed into place by Finish.
class MediaOutput {
 public:
  explicit MediaOutput(std::string path) : path_(std::move(path)), temp_(path_ + ".part") {}
  ~MediaOutput() {
    // After a failed Begin there is no format, and after Finish the file handle is already null,
    // so closing here matters only for a run that stopped partway.
    if (format_ && !(format_->oformat->flags & AVFMT_NOFILE)) avio_closep(&format_->pb);
    avformat_free_context(format_);
    if (!finished_) std::filesystem::remove(temp_);
  }

  std::string Begin() {
    QuietAvLog();
    // The container is chosen by the real name; the bytes go to the temporary one.
    if (int rc = avformat_alloc_output_context2(&format_, nullptr, nullptr, path_.c_str()); rc < 0) {
      return AvError(rc);
    }
    return "";
  }

  AVFormatContext* Format() const { return format_; }

  std::string AddStream(EncodedStream& out, const AVCodec* encoder) {
    out.stream = avformat_new_stream(format_, nullptr);
    if (!out.stream) return "out of memory";
    out.codec = avcodec_alloc_context3(encoder);
    if (!out.codec) return "out of memory";
    // Some containers keep the codec's setup data in the file header instead of in the packets;
    // the flag must be set before the encoder is opened.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) out.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return "";
  }

  std::string OpenStream(EncodedStream& out, const AVCodec* encoder) {
    if (int rc = avcodec_open2(out.codec, encoder, nullptr); rc < 0) return AvError(rc);
    // Copied after opening, because the encoder may fill in its parameters and setup data only
    // then; the header is written from this copy.
    if (int rc = avcodec_parameters_from_context(out.stream->codecpar, out.codec); rc < 0) {
      return AvError(rc);
    }
    out.stream->time_base = out.codec->time_base;
    return "";
  }

  std::string WriteHeader() {
    if (!(format_->oformat->flags & AVFMT_NOFILE)) {
      if (int rc = avio_open(&format_->pb, temp_.c_str(), AVIO_FLAG_WRITE); rc < 0) return AvError(rc);
    }
    if (int rc = avformat_write_header(format_, nullptr); rc < 0) return AvError(rc);
    return "";
  }

  // Sends a frame (none drains the encoder) and writes every packet that comes out.
  std::string Encode(EncodedStream& out, AVFrame* frame) {
    if (int rc = avcodec_send_frame(out.codec, frame); rc < 0) return AvError(rc);
    AVPacket* packet = av_packet_alloc();
    std::string error;
    for (;;) {
      const int rc = avcodec_receive_packet(out.codec, packet);
      // EAGAIN means the encoder wants another frame first, EOF that draining is complete; both
      // end the loop without an error.
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) break;
      if (rc < 0) {
        error = AvError(rc);
        break;
      }
      // Writing the header may have replaced the stream's time base, so times are converted. With
      // a codec base of 1/24 and a stream base of 1/12000, time 3 becomes 1500.
      av_packet_rescale_ts(packet, out.codec->time_base, out.stream->time_base);
      packet->stream_index = out.stream->index;
      if (int written = av_interleaved_write_frame(format_, packet); written < 0) {
        error = AvError(written);
        break;
      }
    }
    av_packet_free(&packet);
    return error;
  }

  // The trailer needs the file still open, and closing before the rename flushes the buffered
  // bytes. A failed rename leaves finished_ false, so the destructor deletes the temporary file.
  std::string Finish() {
    if (int rc = av_write_trailer(format_); rc < 0) return AvError(rc);
    if (!(format_->oformat->flags & AVFMT_NOFILE)) avio_closep(&format_->pb);
    std::error_code failed;
    std::filesystem::rename(temp_, path_, failed);
    if (failed) return failed.message();
    finished_ = true;
    return "";
  }

 private:
  std::string path_;
  std::string temp_;
  AVFormatContext* format_ = nullptr;
  bool finished_ = false;
};

// Sets up a sound encoder for interleaved float input at the given rate and channels.
std::string SetUpSound(MediaOutput& output, EncodedStream& out, const AVCodec* encoder, int rate,
                       int channels) {
  if (std::string error = output.AddStream(out, encoder); !error.empty()) return error;
  const AVSampleFormat* formats = encoder->sample_fmts;
  out.codec->sample_fmt = formats ? formats[0] : AV_SAMPLE_FMT_FLTP;
  out.codec->sample_rate = rate;
  av_channel_layout_default(&out.codec->ch_layout, channels);
  out.codec->bit_rate = 128000;
  // One tick per sample, so frame times are plain sample counts.
  out.codec->time_base = AVRational{1, rate};
  out.codec->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
  return output.OpenStream(out, encoder);
}

// Feeds the interleaved samples to the encoder in frames of the size it asks for.
std::string EncodeSamples(MediaOutput& output, EncodedStream& out, const std::vector<float>& samples,
                          int channels) {
  SwrContext* convert = nullptr;
  AVChannelLayout layout = out.codec->ch_layout;
  // Rate and layout are the same on both sides, so only the sample format changes and the sample
  // count stays as it is.
  if (swr_alloc_set_opts2(&convert, &layout, out.codec->sample_fmt, out.codec->sample_rate, &layout,
                          AV_SAMPLE_FMT_FLT, out.codec->sample_rate, 0, nullptr) < 0 ||
      swr_init(convert) < 0) {
    swr_free(&convert);
    return "unsupported sound format";
  }
  // A frame size of 0 means the encoder takes any length. With 1024 and 2500 samples per channel,
  // the frames hold 1024, 1024 and 452, starting at times 0, 1024 and 2048.
  const int step = out.codec->frame_size > 0 ? out.codec->frame_size : 1024;
  const size_t total = samples.size() / size_t(channels);
  AVFrame* frame = av_frame_alloc();
  std::string error;
  for (size_t done = 0; done < total && error.empty(); done += size_t(step)) {
    const int count = int(std::min(total - done, size_t(step)));
    frame->nb_samples = count;
    frame->format = out.codec->sample_fmt;
    frame->sample_rate = out.codec->sample_rate;
    av_channel_layout_copy(&frame->ch_layout, &out.codec->ch_layout);
    // Each frame gets a fresh buffer, since the encoder may still hold a reference to the one
    // before.
    if (av_frame_get_buffer(frame, 0) < 0) {
      error = "out of memory";
      break;
    }
    const auto* from = reinterpret_cast<const uint8_t*>(samples.data() + done * size_t(channels));
    swr_convert(convert, frame->data, count, &from, count);
    frame->pts = out.next;
    out.next += count;
    error = output.Encode(out, frame);
    av_frame_unref(frame);
  }
  av_frame_free(&frame);
  swr_free(&convert);
  return error;
}

// Converts a picture to the encoder's pixel format into `frame`.
std::string EncodePicture(MediaOutput& output, EncodedStream& out, const Picture& picture,
                          SwsContext* scale, AVFrame* frame) {
  if (av_frame_make_writable(frame) < 0) return "out of memory";
  // A null picture or one of another size is not drawn: the frame goes out with what it already
  // holds and still takes its place in time, so later pictures keep their times.
  if (!picture.IsNull() && picture.Width() == out.codec->width &&
      picture.Height() == out.codec->height) {
    const uint8_t* rows[1] = {picture.Bits()};
    const int strides[1] = {picture.BytesPerLine()};
    sws_scale(scale, rows, strides, 0, picture.Height(), frame->data, frame->linesize);
  }
  frame->pts = out.next++;
  return output.Encode(out, frame);
}

}  // namespace

// For 1000 data bytes of stereo at 44100, the RIFF size is 1036 (the 36 head bytes after that
// field plus the data), the byte rate 176400 and the size of one sample of both channels 4.
std::string WavHeader(uint32_t dataBytes, int rate, int channels) {
  std::string bytes = "RIFF";
  PutLittle(bytes, 36 + dataBytes, 4);
  bytes += "WAVEfmt ";
  PutLittle(bytes, 16, 4);
  PutLittle(bytes, 1, 2);  // integer PCM
  PutLittle(bytes, uint32_t(channels), 2);
  PutLittle(bytes, uint32_t(rate), 4);
  PutLittle(bytes, uint32_t(rate) * uint32_t(channels) * 2, 4);
  PutLittle(bytes, uint32_t(channels * 2), 2);
  PutLittle(bytes, 16, 2);
  bytes += "data";
  PutLittle(bytes, dataBytes, 4);
  return bytes;
}

std::string WriteWav(const std::string& path, const std::vector<int16_t>& samples, int rate,
                     int channels) {
  std::string bytes = WavHeader(uint32_t(samples.size() * 2), rate, channels);
  for (int16_t sample : samples) PutLittle(bytes, uint16_t(sample), 2);
  return FolderItem(path).WriteAll(bytes) ? "" : "cannot write " + path;
}

std::string WriteSound(const std::string& path, const std::vector<float>& samples, int rate,
                       int channels, const std::string& encoderName) {
  const AVCodec* encoder = avcodec_find_encoder_by_name(encoderName.c_str());
  if (!encoder) return "no encoder " + encoderName;
  // Declared before the stream, so that the codec is freed first and the output, which owns the
  // format context, last.
  MediaOutput output(path);
  EncodedStream sound;
  std::string error = output.Begin();
  if (error.empty()) error = SetUpSound(output, sound, encoder, rate, channels);
  if (error.empty()) error = output.WriteHeader();
  if (error.empty()) error = EncodeSamples(output, sound, samples, channels);
  if (error.empty()) error = output.Encode(sound, nullptr);
  if (error.empty()) error = output.Finish();
  return error;
}

std::string WriteMovie(const std::string& path, int width, int height, int fps, int frames,
                       const std::function<Picture(int)>& draw, const std::vector<float>& soundSamples) {
  MediaOutput output(path);
  std::string error = output.Begin();
  if (!error.empty()) return error;
  const AVCodec* videoEncoder = avcodec_find_encoder(output.Format()->oformat->video_codec);
  if (!videoEncoder) return "no video encoder";
  EncodedStream video;
  if (error = output.AddStream(video, videoEncoder); !error.empty()) return error;
  video.codec->width = width;
  video.codec->height = height;
  video.codec->time_base = AVRational{1, fps};
  video.codec->framerate = AVRational{fps, 1};
  video.codec->pix_fmt = AV_PIX_FMT_YUV420P;
  video.codec->gop_size = 12;
  // A quarter bit per pixel: 320 x 240 at 24 fps gives 460800 bits a second. The cast comes first
  // so that the product is computed in 64 bits.
  video.codec->bit_rate = int64_t(width) * height * fps / 4;
  if (error = output.OpenStream(video, videoEncoder); !error.empty()) return error;
  EncodedStream sound;
  if (!soundSamples.empty()) {
    const AVCodec* soundEncoder = avcodec_find_encoder(output.Format()->oformat->audio_codec);
    if (!soundEncoder) return "no sound encoder";
    error = SetUpSound(output, sound, soundEncoder, kMediaWriterSoundRate, 2);
    if (!error.empty()) return error;
  }
  // Both streams must exist by now, because the header describes them all.
  if (error = output.WriteHeader(); !error.empty()) return error;
  SwsContext* scale = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height,
                                     AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  AVFrame* frame = av_frame_alloc();
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = width;
  frame->height = height;
  // From here on errors are kept in the text instead of returned at once, so that the frame and
  // the scaler are freed on each path.
  if (!scale || av_frame_get_buffer(frame, 0) < 0) error = "out of memory";
  for (int i = 0; i < frames && error.empty(); ++i) {
    error = EncodePicture(output, video, draw(i), scale, frame);
  }
  av_frame_free(&frame);
  sws_freeContext(scale);
  if (error.empty()) error = output.Encode(video, nullptr);
  if (error.empty() && sound.codec) error = EncodeSamples(output, sound, soundSamples, 2);
  if (error.empty() && sound.codec) error = output.Encode(sound, nullptr);
  if (error.empty()) error = output.Finish();
  return error;
}

}  // namespace platform::MediaWriter
