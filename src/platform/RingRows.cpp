#include "platform/RingRows.h"

#include <cmath>
#include <cstdlib>

// All the circles share one centre. Measured in half pixels from it, the centre of pixel
// (c, r) lies at m = 2 (c - x) + 1 - d across and n = 2 (r - y) + 1 - d down, whichever the
// circle, and it lies inside the circle of side s = d - 2i when m² + n² ≤ s²: the test of
// OvalRows with both sides multiplied out. m and n always have the parity of d + 1 and s that
// of d, so m² + n² is never s² (it is 2 mod 4 against 0 mod 4, or even against odd): no pixel
// centre lies on a circle, m² + n² is at least 1 away from s², and the rounding of the
// floating-point test, no more than about 2^-9 of that at the largest side, never tips a
// pixel to the other side.
//
// A row of a circle is then the columns with |m| <= M, M its half-width: the largest number
// of the parity of d + 1 whose square is at most s² - n², or `none_` (-1 or -2) when there is
// none. Walking down the rows, M grows towards the middle and shrinks after it, mostly by one
// step of 2 a row; a square root is taken only where it moves faster.

namespace platform {

namespace {

// n², held below what the sides' squares can reach, so that far rows give no overflow.
int64_t SquareOf(int64_t n) {
  const int64_t held = std::min(std::abs(n), 2 * RingRows::kLargestSide + 2);
  return held * held;
}

// The half-width for s² - n² = q, from scratch. The square root of a whole number below
// 2^52 rounds down to its integer root exactly.
int64_t HalfWidth(int64_t q, int64_t none) {
  if (q < 0) return none;
  const auto root = int64_t(std::sqrt(double(q)));
  return root - ((root - none) & 1);
}

// The half-width for q from that of the row before.
int64_t NextHalfWidth(int64_t reach, int64_t q, int64_t none) {
  if ((reach + 2) * (reach + 2) <= q) {
    reach += 2;
    return (reach + 2) * (reach + 2) <= q ? HalfWidth(q, none) : reach;
  }
  if (reach >= 0 && reach * reach > q) {
    reach -= 2;
    return reach >= 0 && reach * reach > q ? HalfWidth(q, none) : reach;
  }
  return reach;
}

}  // namespace

RingRows::RingRows(int64_t x, int64_t y, int64_t d, int64_t count, int64_t row)
    : x_(x), last_(d - 1), none_(d % 2 == 0 ? -1 : -2), below_(2 * (row + 1 - y) + 1 - d) {
  if (d > kLargestSide) return;
  for (int64_t i = 0; i <= count; ++i) {
    const int64_t side = d - 2 * i;
    if (side < 1) break;
    Circle c{side * side, 0, 0, 0, 0};
    c.up = OffsetOf(HalfWidth(c.square - SquareOf(below_ - 4), none_));
    c.at = OffsetOf(HalfWidth(c.square - SquareOf(below_ - 2), none_));
    c.reach = HalfWidth(c.square - SquareOf(below_), none_);
    c.down = OffsetOf(c.reach);
    circles_.push_back(c);
    if (i < count) ++rings_;
  }
}

void RingRows::Next() {
  below_ += 2;
  const int64_t nn = SquareOf(below_);
  for (Circle& c : circles_) {
    c.reach = NextHalfWidth(c.reach, c.square - nn, none_);
    c.up = c.at;
    c.at = c.down;
    c.down = OffsetOf(c.reach);
  }
}

}  // namespace platform
