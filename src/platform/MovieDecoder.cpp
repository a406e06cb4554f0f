/*
 * Turns the video stream of a file into BGRA pictures with FFmpeg's codec and swscale libraries.
 * The public methods work on one State, which holds the input, the scaler and the clock. Next
 * receives a decoded frame, feeding the codec whenever it asks for more, then times the frame and
 * scales it to the current width and height. Open has to succeed first, and it starts the clock
 * and picture count afresh; a size set before it is replaced by the movie's own.
 */
#include "platform/MovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

#include "platform/AvError.h"
#include "platform/AvInput.h"

namespace platform {

struct MovieDecoder::State {
  AvInput input;
  SwsContext* scale = nullptr;
  bool hasSound = false;
  int width = 0;
  int height = 0;
  double lastTime = 0;
  int64_t frames = 0;  // pictures delivered

  ~State() { Close(); }

  void Close() {
    sws_freeContext(scale);
    scale = nullptr;
    input.Close();
    lastTime = 0;
    frames = 0;
  }

  std::string Open(const std::string& path) {
    Close();
    if (std::string error = input.Open(path, AVMEDIA_TYPE_VIDEO); !error.empty()) return error;
    hasSound = input.Has(AVMEDIA_TYPE_AUDIO);
    if (input.codec->width < 1 || input.codec->height < 1) return "no picture size";
    width = input.codec->width;
    height = input.codec->height;
    return "";
  }

  double FrameDuration() const {
    const AVStream* s = input.format->streams[input.stream];
    AVRational rate = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
    // The inverse of the rate: 25/1 gives 0.04 s, 30000/1001 about 0.0334 s. With neither rate
    // usable, 0.04 s stands in, so callers never divide by or wait on zero.
    return rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.04;
  }

  // A picture without a time of its own, or with one not after its predecessor's (some
  // containers leave the last ones unstamped), follows one picture's length after it.
  double FrameTime() {
    const int64_t pts = input.frame->best_effort_timestamp;
    const AVStream* s = input.format->streams[input.stream];
    const int64_t start = s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time;
    // Counted from the stream's start: with a time base of 1/1000, a start of 500 and a stamp of
    // 1500 give 1.0 s. The -1 for a missing stamp is below every lastTime, so the next line
    // replaces it; on a first picture it becomes 0.
    const double stamped = pts == AV_NOPTS_VALUE ? -1 : double(pts - start) * av_q2d(s->time_base);
    if (frames > 0 && stamped <= lastTime) return lastTime + FrameDuration();
    return std::max(stamped, 0.0);
  }

  Picture Convert() {
    const AVFrame* frame = input.frame;
    // Reuses the context while size and format stay the same and replaces it when either changes,
    // so a stream may switch format midway and SetSize may come between pictures.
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
    if (!input.codec) return "no movie open";
    for (;;) {
      const int rc = avcodec_receive_frame(input.codec, input.frame);
      if (rc == AVERROR(EAGAIN)) {
        // All input has been fed and no frame is left: the null picture with "" tells the caller
        // the movie is over.
        if (input.inputDone) return "";
        if (std::string error = input.Feed(); !error.empty()) return error;
        continue;
      }
      if (rc == AVERROR_EOF) return "";
      if (rc < 0) return AvError(rc);
      // Before the count goes up and lastTime is overwritten, since FrameTime compares with the
      // previous picture through both.
      seconds = lastTime = FrameTime();
      ++frames;
      picture = Convert();
      av_frame_unref(input.frame);
      return picture.IsNull() ? "out of memory" : "";
    }
  }
};

MovieDecoder::MovieDecoder() : state_(std::make_unique<State>()) {}
MovieDecoder::~MovieDecoder() = default;

std::string MovieDecoder::Open(const std::string& path) { return state_->Open(path); }

void MovieDecoder::SetSize(int width, int height) {
  const AVCodecContext* codec = state_->input.codec;
  if (!codec) return;
  state_->width = width > 0 ? width : codec->width;
  state_->height = height > 0 ? height : codec->height;
}

int MovieDecoder::Width() const { return state_->width; }
int MovieDecoder::Height() const { return state_->height; }
bool MovieDecoder::HasSound() const { return state_->hasSound; }

double MovieDecoder::FrameDuration() const { return state_->input.codec ? state_->FrameDuration() : 0; }

double MovieDecoder::Duration() const {
  const AVFormatContext* format = state_->input.format;
  if (!format || format->duration == AV_NOPTS_VALUE) return 0;
  return double(format->duration) / AV_TIME_BASE;
}

std::string MovieDecoder::Next(Picture& picture, double& seconds) {
  return state_->Next(picture, seconds);
}

}  // namespace platform
