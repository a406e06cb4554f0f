#include "platform/OvalRows.h"

#include <cmath>

namespace platform {

namespace {

// ceil and floor of a value well within the 64-bit integers, exactly, without a call.
int64_t CeilOf(double v) {
  const auto t = int64_t(v);
  return t + int64_t(double(t) < v);
}
int64_t FloorOf(double v) {
  const auto t = int64_t(v);
  return t - int64_t(double(t) > v);
}

}  // namespace

// The pixels whose centres lie inside the oval.
OvalRows::Span OvalRows::InsideSpan(int64_t w, int64_t h, int64_t row) {
  const double rx = double(w) / 2;
  const double ry = double(h) / 2;
  const double dy = (double(row) + 0.5 - ry) / ry;
  const double inside = 1 - dy * dy;
  if (inside < 0) return {};
  const double half = rx * std::sqrt(inside);
  return {CeilOf(rx - half - 0.5), FloorOf(rx + half - 0.5)};
}

OvalRows::OvalRows(int64_t x, int64_t y, int64_t w, int64_t h, int64_t height) : x_(x) {
  if (w < 1 || h < 1) return;
  first_ = std::max<int64_t>(y, 0);
  end_ = std::min<int64_t>(y + h, height);
  if (first_ >= end_) {
    first_ = end_ = 0;
    return;
  }
  spans_.resize(size_t(end_ - first_ + 2));
  const int64_t top = first_ - 1 - y;  // the box row of the first span held
  for (size_t k = 0; k < spans_.size(); ++k) {
    const int64_t row = top + int64_t(k);
    // Rows mirrored about the middle have the same columns: the distance from the middle is
    // exact in doubles (a multiple of a half), so its square is the same bit for bit.
    const int64_t mirror = h - 1 - row;
    spans_[k] = mirror >= top && mirror < row ? spans_[size_t(mirror - top)] : RowSpan(w, h, row);
  }
}

}  // namespace platform
