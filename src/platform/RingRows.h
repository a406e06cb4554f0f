#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/OvalRows.h"

namespace platform {

// The circles of a soft-edged disc, inscribed in the square boxes (x + i, y + i, d - 2i) for
// i = 0 .. count: the outlines of the first `count` (the rings) and the filled circle of the
// last (the disc), walked down a picture one row at a time. A pixel belongs to a circle when
// its centre lies inside, as OvalRows has it, but the test is made in integers: a row costs a
// few additions and multiplications per circle instead of a square root and a division.
class RingRows {
 public:
  // The largest box side worked out this way; the integer test gives the same columns as
  // OvalRows well beyond it, and no picture is that large.
  static constexpr int64_t kLargestSide = int64_t(1) << 20;

  // Circles whose sides are below 1 are left out. The walk starts at picture row `row`.
  RingRows(int64_t x, int64_t y, int64_t d, int64_t count, int64_t row);

  // The rings kept, the largest first; ring i is the one of box i.
  size_t Rings() const { return rings_; }
  // The columns of ring i in the current row, and those of the disc (empty without one).
  OvalRows::Span Ring(size_t i) const { return SpanOf(circles_[i]); }
  OvalRows::Span Disc() const {
    return rings_ < circles_.size() ? SpanOf(circles_.back()) : OvalRows::Span{};
  }

  // run(i, first, last) for the runs of ring i's outline in the current row, ring by ring:
  // its pixels that touch a pixel outside the circle on one of their four sides.
  template <typename Run>
  void ForOutlines(Run run) const {
    for (size_t i = 0; i < rings_; ++i) {
      const Circle& c = circles_[i];
      if (2 * c.at > last_) continue;  // the row misses the ring
      // A pixel of the row is inside the outline when the rows above and below hold it too.
      const int64_t inner = std::max({c.at + 1, c.up, c.down});
      if (2 * inner > last_) {
        run(i, x_ + c.at, x_ + last_ - c.at);
        continue;
      }
      run(i, x_ + c.at, x_ + inner - 1);
      run(i, x_ + last_ - inner + 1, x_ + last_ - c.at);
    }
  }

  // On to the next row.
  void Next();

 private:
  // One circle in the rows above, at and below the current one, by the offset of its first
  // column from x: a circle is its own mirror image, so it ends as far from x + d - 1.
  struct Circle {
    int64_t square;  // its side, squared
    int64_t reach;   // its half-width in the row below (see RingRows.cpp)
    int64_t up, at, down;
  };

  OvalRows::Span SpanOf(const Circle& c) const { return {x_ + c.at, x_ + last_ - c.at}; }
  int64_t OffsetOf(int64_t reach) const { return (last_ - reach) / 2; }

  int64_t x_;
  int64_t last_;  // d - 1: the column of the boxes' right edge, from x
  int64_t none_;  // the half-width of a row that misses a circle
  int64_t below_;  // the row below the current one, in half pixels from the centre
  size_t rings_ = 0;
  std::vector<Circle> circles_;  // the rings, then the disc if it has a side
};

}  // namespace platform
