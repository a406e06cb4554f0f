#include "platform/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "platform/AvError.h"

namespace platform {

struct MovieDecoder::State {
  AVFormatContext* format = nullptr;
  AVCodecContext* codec = nullptr;
  SwsContext* scale = nullptr;
  AVPacket* packet = nullptr;
  AVFrame* frame = nullptr;
  int stream = -1;
  bool hasSound = false;
  bool inputDone = false;
  int width = 0;
  int height = 0;
  double lastTime = 0;
  int64_t frames = 0;  // pictures delivered

  ~State() { Close(); }

  void Close() {
    sws_freeContext(scale);
    scale = nullptr;
    avcodec_free_context(&codec);
    avformat_close_input(&format);
    av_packet_free(&packet);
    av_frame_free(&frame);
    stream = -1;
    inputDone = false;
    lastTime = 0;
    frames = 0;
  }

  std::string Open(const std::string& path) {
    Close();
    QuietAvLog();
    if (int rc = avformat_open_input(&format, path.c_str(), nullptr, nullptr); rc < 0) {
      return AvError(rc);
    }
    if (int rc = avformat_find_stream_info(format, nullptr); rc < 0) return AvError(rc);
    const AVCodec* decoder = nullptr;
    stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (stream < 0 || !decoder) return "no picture stream";
    hasSound = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    codec = avcodec_alloc_context3(decoder);
    if (!codec) return "out of memory";
    avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
    codec->err_recognition |= AV_EF_EXPLODE;
    // One thread: the movie's worker is the one core it takes from the game.
    codec->thread_count = 1;
    if (int rc = avcodec_open2(codec, decoder, nullptr); rc < 0) return AvError(rc);
    if (codec->width < 1 || codec->height < 1) return "no picture size";
    width = codec->width;
    height = codec->height;
    packet = av_packet_alloc();
    frame = av_frame_alloc();
    return packet && frame ? "" : "out of memory";
  }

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

  double FrameDuration() const {
    const AVStream* s = format->streams[stream];
    AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.04;
  }

  // A picture without a time of its own, or with one not after its predecessor's (some
  // containers leave the last ones unstamped), follows one picture's length after it.
  double FrameTime() {
    const int64_t pts = frame->best_effort_timestamp;
    const AVStream* s = format->streams[stream];
    const int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
    const double stamped = pts == AV_NOPTS_VALUE ? -1 : double(pts - start) * av_q2d(s->time_base);
    if (frames > 0 && stamped <= lastTime) return lastTime + FrameDuration();
    return std::max(stamped, 0.0);
  }

  Picture Convert() {
    scale = sws_getCachedContext(scale, frame->width, frame->height, AVPixelFormat(frame->format),
                                 width, height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr,
                                 nullptr);
    if (!scale) return {};
    Picture picture = Picture::Create(width, height, Color{0, 0, 0});
    if (picture.IsNull()) return {};
    uint8_t* rows[1] = {picture.Bits()};
    const int strides[1] = {picture.BytesPerLine()};
    sws_scale(scale, frame->data, frame->linesize, 0, frame->height, rows, strides);
    return picture;
  }

  std::string Next(Picture& picture, double& seconds) {
    picture = {};
    if (!codec) return "no movie open";
    for (;;) {
      const int rc = avcodec_receive_frame(codec, frame);
      if (rc == AVERROR(EAGAIN)) {
        if (inputDone) return "";
        if (std::string error = Feed(); !error.empty()) return error;
        continue;
      }
      if (rc == AVERROR_EOF) return "";
      if (rc < 0) return AvError(rc);
      seconds = lastTime = FrameTime();
      ++frames;
      picture = Convert();
      av_frame_unref(frame);
      return picture.IsNull() ? "out of memory" : "";
    }
  }
};

MovieDecoder::MovieDecoder() : state_(std::make_unique<State>()) {}
MovieDecoder::~MovieDecoder() = default;

std::string MovieDecoder::Open(const std::string& path) { return state_->Open(path); }

void MovieDecoder::SetSize(int width, int height) {
  if (!state_->codec) return;
  state_->width = width > 0 ? width : state_->codec->width;
  state_->height = height > 0 ? height : state_->codec->height;
}

int MovieDecoder::Width() const { return state_->width; }
int MovieDecoder::Height() const { return state_->height; }
bool MovieDecoder::HasSound() const { return state_->hasSound; }

double MovieDecoder::FrameDuration() const { return state_->codec ? state_->FrameDuration() : 0; }

double MovieDecoder::Duration() const {
  if (!state_->format || state_->format->duration == AV_NOPTS_VALUE) return 0;
  return double(state_->format->duration) / AV_TIME_BASE;
}

std::string MovieDecoder::Next(Picture& picture, double& seconds) {
  return state_->Next(picture, seconds);
}

}  // namespace platform
