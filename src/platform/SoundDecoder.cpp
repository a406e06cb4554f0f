/*
 * Turns a media file's audio into floats by running each decoded frame through a resampler. Open
 * sets up the input, then the resampler; after that the caller repeats Decode until AtEnd. One
 * Decode call takes one small step: feed input, convert a frame, note the decoder's end, or drain
 * the resampler. A call that appends nothing is therefore normal midway.
 */
#include "platform/SoundDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "platform/AvError.h"
#include "platform/AvInput.h"

namespace platform {

struct SoundDecoder::State {
  AvInput input;
  SwrContext* resampler = nullptr;
  bool decoderDone = false; // the decoder gave its last frame; the resampler is being drained
  bool atEnd = false;

  ~State() { Close(); }

  // Open runs this first, so the end flags of an earlier file cannot cut the next one short.
  void Close() {
    swr_free(&resampler);
    input.Close();
    decoderDone = atEnd = false;
  }

  std::string Open(const std::string& path) {
    Close();
    if (std::string error = input.Open(path, AVMEDIA_TYPE_AUDIO); !error.empty()) return error;
    return MakeResampler();
  }

  std::string MakeResampler() {
    const AVCodecContext* codec = input.codec;
    if (codec->sample_rate < kMinRate || codec->sample_rate > kMaxRate) {
      return "unsupported sound rate " + std::to_string(codec->sample_rate) + " Hz";
    }
    AVChannelLayout in = codec->ch_layout;
    AVChannelLayout defaultLayout;
    // The stream states a channel count without an order, so the usual layout for that count is
    // taken: 1 becomes mono, 2 stereo.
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

  // Grows `out` to the resampler's upper bound, then cuts it to what was made: with room for 2400
  // frames and 2304 made, 4608 floats are added. A null source drains the resampler.
  std::string Convert(const AVFrame* source, std::vector<float>& out) {
    const int room = swr_get_out_samples(resampler, source ? source->nb_samples : 0);
    if (room <= 0) return "";
    const size_t start = out.size();
    out.resize(start + size_t(room) * kChannels);
    auto* target = reinterpret_cast<uint8_t*>(out.data() + start);
    const int made = swr_convert(resampler, &target, room,
                                 source ? const_cast<const uint8_t**>(source->extended_data) : nullptr,
                                 source ? source->nb_samples : 0);
    if (made < 0) {
      out.resize(start);
      return AvError(made);
    }
    out.resize(start + size_t(made) * kChannels);
    return "";
  }

  std::string Decode(std::vector<float>& out) {
    if (!input.codec) return "no sound open";
    if (atEnd) return "";
    if (decoderDone) {
      // Whatever the resampler still holds closes the sound.
      atEnd = true;
      return Convert(nullptr, out);
    }
    AVFrame* frame = input.frame;
    const int rc = avcodec_receive_frame(input.codec, frame);
    if (rc == AVERROR(EAGAIN)) return input.inputDone ? "" : input.Feed();
    if (rc == AVERROR_EOF) {
      // Nothing is appended yet: the next call drains the resampler and only then sets atEnd.
      decoderDone = true;
      return "";
    }
    if (rc < 0) return AvError(rc);
    std::string error = Convert(frame, out);
    // The frame is reused, so its buffers are released even when the conversion failed.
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
  const AVFormatContext* format = state_->input.format;
  if (!format || format->duration == AV_NOPTS_VALUE) return 0;
  // The duration is in microseconds: 2500000 gives 2.5.
  return double(format->duration) / AV_TIME_BASE;
}

}  // namespace platform
