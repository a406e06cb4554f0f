#include "platform/SoundDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include "platform/AvError.h"

namespace platform {

struct SoundDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwrContext* resampler = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  bool inputDone = false;   // the demuxer has no more packets; the decoder is being drained
  bool decoderDone = false; // the decoder gave its last frame; the resampler is being drained
  bool atEnd = false;

  ~State() { Close(); }

  void Close() {
    swr_free(&resampler);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    av_packet_free(&packet);
    av_frame_free(&frame);
    stream = -1;
    inputDone = decoderDone = atEnd = false;
  }

  std::string Open(const std::string& path) {
    Close();
    QuietAvLog();
    if (int rc = avformat_open_input(&format, path.c_str(), nullptr, nullptr); rc < 0) {
      return AvError(rc);
    }
    if (int rc = avformat_find_stream_info(format, nullptr); rc < 0) return AvError(rc);
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return "no sound stream";
    codec = avcodec_alloc_context3(decoder);
    if (!codec) return "out of memory";
    avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    // Damaged data is reported, not papered over, so that a broken file stops its player.
    codec->err_recognition |= AV_EF_EXPLODE;
    if (int rc = avcodec_open2(codec, decoder, nullptr); rc < 0) return AvError(rc);
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    if (!packet || !frame) return "out of memory";
    return MakeResampler();
  }

  std::string MakeResampler() {
    AVChannelLayout in = codec->ch_layout;
    AVChannelLayout defaultLayout;
    if (in.order == AV_CHANNEL_ORDER_UNSPEC) {
      av_channel_layout_default(&defaultLayout, in.nb_channels > 0 ? in.nb_channels : 2);
      in = defaultLayout;
    }
    AVChannelLayout out = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_FLT, kRate, &in, codec->sample_fmt,
                            codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(resampler) < 0) {
      return "unsupported sound format";
    }
    return "";
  }

  std::string Convert(const AVFrame* input, std::vector<float>& out) {
    const int room = swr_get_out_samples(resampler, input ? input->nb_samples : 0);
    if (room <= 0) return "";
    const size_t start = out.size();
    out.resize(start + size_t(room) * kChannels);
    auto* target = reinterpret_cast<uint8_t*>(out.data() + start);
    const int made = swr_convert(resampler, &target, room,
                                 input ? const_cast<const uint8_t**>(input->extended_data) : nullptr,
                                 input ? input->nb_samples : 0);
    if (made < 0) {
      out.resize(start);
      return AvError(made);
    }
    out.resize(start + size_t(made) * kChannels);
    return "";
  }

  // Feeds the decoder one packet of the sound stream, or the end when there are no more.
  std::string Feed() {
    for (;;) {
      const int rc = av_read_frame(format, packet);
      if (rc == AVERROR_EOF) {
        inputDone = true;
        avcodec_send_packet(codec, nullptr);
        return "";
      }
      if (rc < 0) return AvError(rc);
      const bool ours = packet->stream_index == stream;
      const int sent = ours ? avcodec_send_packet(codec, packet) : 0;
      av_packet_unref(packet);
      if (sent < 0 && sent != AVERROR(EAGAIN)) return AvError(sent);
      if (ours) return "";
    }
  }

  std::string Decode(std::vector<float>& out) {
    if (!codec) return "no sound open";
    if (atEnd) return "";
    if (decoderDone) {
      // Whatever the resampler still holds closes the sound.
      atEnd = true;
      return Convert(nullptr, out);
    }
    const int rc = avcodec_receive_frame(codec, frame);
    if (rc == AVERROR(EAGAIN)) return inputDone ? "" : Feed();
    if (rc == AVERROR_EOF) {
      decoderDone = true;
      return "";
    }
    if (rc < 0) return AvError(rc);
    std::string error = Convert(frame, out);
    av_frame_unref(frame);
    return error;
  }
};

SoundDecoder::SoundDecoder() : state_(std::make_unique<State>()) {}
SoundDecoder::~SoundDecoder() = default;

std::string SoundDecoder::Open(const std::string& path) { return state_->Open(path); }
std::string SoundDecoder::Decode(std::vector<float>& out) { return state_->Decode(out); }
bool SoundDecoder::AtEnd() const { return state_->atEnd; }

double SoundDecoder::Duration() const {
  if (!state_->format || state_->format->duration == AV_NOPTS_VALUE) return 0;
  return double(state_->format->duration) / AV_TIME_BASE;
}

}  // namespace platform
