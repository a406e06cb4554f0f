#include "player/WipeSequence.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr double kWipePi = 3.14159265358979323846;
constexpr int kSnakeCells = 8;  // the matrix wipes' grid: 8 by 8 cells

// Where a pixel centre lies, and the screen it lies on.
struct WipePoint {
  double x, y;  // pixel centre
  double w, h;  // screen size
  double dx() const { return x - w / 2; }
  double dy() const { return y - h / 2; }
};

// The clock angle from 12 o'clock, clockwise, in [0, 2 pi).
double ClockAngle(const WipePoint& p) {
  const double a = std::atan2(p.dx(), -p.dy());
  return a < 0 ? a + 2 * kWipePi : a;
}

double TurnFrom(double angle, double start, double period) {
  const double a = std::fmod(angle - start + 4 * kWipePi, period);
  return a < 0 ? a + period : a;
}

double SnakeOrder(int major, int minor) {
  return major * kSnakeCells + (major % 2 == 0 ? minor : kSnakeCells - 1 - minor) + 0.5;
}

// How late the pattern uncovers the pixel; any scale, 0 first. Negative: not a pattern.
double WipeLateness(int32_t pattern, const WipePoint& p) {
  const double u = p.x / p.w, v = p.y / p.h;  // 0 to 1 across the screen
  const double cu = std::abs(p.dx()) / p.w, cv = std::abs(p.dy()) / p.h;  // 0 to 0.5
  switch (pattern) {
    case 1: return u;
    case 2: return v;
    case 3: return std::max(u, v);
    case 4: return std::max(1 - u, v);
    case 5: return std::max(1 - u, 1 - v);
    case 6: return std::max(u, 1 - v);
    case 7: return std::max(std::min(u, 1 - u), std::min(v, 1 - v));
    case 8: return std::max(std::abs(u - (u < 0.5 ? 0.25 : 0.75)), std::abs(v - (v < 0.5 ? 0.25 : 0.75)));
    case 21: return cu;
    case 22: return cv;
    case 23: return std::max(2 * cu, v);
    case 24: return std::max(1 - u, 2 * cv);
    case 25: return std::max(2 * cu, 1 - v);
    case 26: return std::max(u, 2 * cv);
    case 41: return u + v;
    case 42: return (1 - u) + v;
    case 45: return std::abs(u + v - 1);
    case 46: return std::abs(u - v);
    case 101: return std::max(cu, cv);
    case 102: return cu + cv;
    case 119: return std::hypot(p.dx(), p.dy());
    case 120: return std::hypot(cu, cv);
    case 121: return std::hypot(std::abs(p.dx()) / p.h, std::abs(p.dy()) / p.w);
    case 201: return ClockAngle(p);
    case 202: return TurnFrom(ClockAngle(p), kWipePi / 2, 2 * kWipePi);
    case 203: return TurnFrom(ClockAngle(p), kWipePi, 2 * kWipePi);
    case 204: return TurnFrom(ClockAngle(p), 3 * kWipePi / 2, 2 * kWipePi);
    case 205: return TurnFrom(ClockAngle(p), 0, kWipePi);
    case 206: return TurnFrom(ClockAngle(p), kWipePi / 2, kWipePi);
    case 207: return TurnFrom(ClockAngle(p), 0, kWipePi / 2);
    case 301:
    case 302: {
      const int col = std::min(kSnakeCells - 1, int(u * kSnakeCells));
      const int row = std::min(kSnakeCells - 1, int(v * kSnakeCells));
      return pattern == 301 ? SnakeOrder(row, col) : SnakeOrder(col, row);
    }
    default: return -1;
  }
}

}  // namespace

bool WipeSequence::Knows(int32_t pattern) {
  return WipeLateness(pattern, {0.5, 0.5, 2, 2}) >= 0;
}

std::string WipeSequence::Make(int32_t pattern, const platform::Picture& image1,
                               const platform::Picture& image2, int32_t frames) {
  frames_ = 0;
  Frame = 0;
  image_ = {};
  if (!Knows(pattern)) return "QTE Nil";
  const int w = image1.Width(), h = image1.Height();
  if (image1.IsNull() || image2.Width() != w || image2.Height() != h || frames < 2) {
    return "SeqQT Nil";
  }
  from_ = image1;
  to_ = image2;
  image_ = image1;
  std::vector<double> lateness(size_t(w) * size_t(h));
  double latest = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double l = WipeLateness(pattern, {x + 0.5, y + 0.5, double(w), double(h)});
      lateness[size_t(y) * size_t(w) + size_t(x)] = l;
      latest = std::max(latest, l);
    }
  }
  // The latest pixel gets the place 65535, below the last frame's level of 65536. Frame n shows
  // the places below n x 65536 / (frames - 1), so a pixel at place p first shows at frame
  // ceil((p + 1) (frames - 1) / 65536). A counting sort then lists the pixels by that frame,
  // and within a frame row by row, so that a frame writes along the rows.
  std::vector<uint32_t> firstFrame(lateness.size());
  frameStart_.assign(size_t(frames) + 1, 0);
  for (size_t i = 0; i < lateness.size(); ++i) {
    const auto place = latest > 0 ? int64_t(std::min(65535.0, lateness[i] / latest * 65535)) : 0;
    firstFrame[i] = uint32_t(((place + 1) * (frames - 1) + 65535) / 65536);
    ++frameStart_[firstFrame[i] + 1];
  }
  for (size_t n = 1; n < frameStart_.size(); ++n) frameStart_[n] += frameStart_[n - 1];
  byFrame_.resize(lateness.size());
  std::vector<uint32_t> next(frameStart_.begin(), frameStart_.end() - 1);
  for (size_t i = 0; i < lateness.size(); ++i) byFrame_[next[firstFrame[i]]++] = uint32_t(i);
  shown_ = 0;
  frames_ = frames;
  return "";
}

const platform::Picture& WipeSequence::Image() {
  if (frames_ < 2) return image_;
  const int64_t n = std::clamp<int32_t>(Frame, 0, frames_ - 1);
  const uint32_t wanted = frameStart_[size_t(n) + 1];
  const std::span<const uint32_t> all(byFrame_);
  if (wanted > shown_) image_.PutPixels(to_, all.subspan(shown_, wanted - shown_));
  if (wanted < shown_) image_.PutPixels(from_, all.subspan(wanted, shown_ - wanted));
  shown_ = wanted;
  return image_;
}
