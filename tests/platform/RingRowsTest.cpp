// The integer walk of the soft disc's circles against OvalRows, which works each row out with
// a square root: every column of every row must agree.

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/OvalRows.h"
#include "platform/RingRows.h"

namespace {
namespace ringrowstest {

using platform::OvalRows;
using platform::RingRows;
using Span = OvalRows::Span;

// Circle i of the disc boxed at (x, y) with side d, in picture row r, as OvalRows has it.
Span Expected(int64_t x, int64_t y, int64_t d, int64_t i, int64_t r) {
  const int64_t side = d - 2 * i;
  const Span s = OvalRows::RowSpan(side, side, r - y - i);
  return s.Empty() ? s : Span{x + i + s.first, x + i + s.last};
}

bool Same(Span a, Span b) { return a.Empty() ? b.Empty() : a.first == b.first && a.last == b.last; }

using Runs = std::vector<std::tuple<size_t, int64_t, int64_t>>;

TEST(RingRows, EveryRowOfEverySideIsTheOvalsRow) {
  // The disc alone, from the row above its box to the row below.
  for (int64_t side = 1; side <= 1500; ++side) {
    RingRows rows(0, 0, side, 0, -1);
    for (int64_t r = -1; r <= side; ++r, rows.Next()) {
      ASSERT_TRUE(Same(rows.Disc(), Expected(0, 0, side, 0, r))) << "side " << side << " row " << r;
    }
  }
}

struct Walk {
  int64_t x, y, d, count;
  int64_t first, rows;  // the picture rows walked
};

TEST(RingRows, RingsAndOutlinesAreTheOvalsRows) {
  constexpr int64_t kHuge = RingRows::kLargestSide;
  const Walk walks[] = {
      {3, -5, 20, 4, 0, 20},           // the top cut off
      {180, -100, 920, 93, 0, 720},    // a middle frame of a 1280 x 720 screen
      {-900, 200, 1001, 40, 0, 1001},  // odd side, centre off to the left
      {0, 0, 300, 10, 150, 150},       // the walk starts in the middle
      {0, 0, 5, 10, 0, 6},             // more rings than fit: the small ones and the disc go
      {10, 10, 0, 3, 0, 5},            // no circle at all
      {7, 0, 1, 0, 0, 2},              // a disc of one pixel
      {0, -kHuge / 2, kHuge, 3, 0, 64},      // the largest side, about its middle
      {-40, 0, kHuge - 1, 2, 0, 3000},       // near its top, where rows widen fast
  };
  for (const Walk& w : walks) {
    RingRows rows(w.x, w.y, w.d, w.count, w.first);
    size_t kept = 0;
    while (int64_t(kept) < w.count && w.d - 2 * int64_t(kept) >= 1) ++kept;
    for (int64_t r = w.first; r < w.first + w.rows; ++r, rows.Next()) {
      SCOPED_TRACE(testing::Message() << "side " << w.d << " row " << r);
      ASSERT_EQ(rows.Rings(), kept);
      const int64_t disc = int64_t(kept);
      EXPECT_TRUE(Same(rows.Disc(), w.d - 2 * disc >= 1 && disc == w.count
                                        ? Expected(w.x, w.y, w.d, disc, r)
                                        : Span{}));
      Runs want, got;
      for (size_t i = 0; i < kept; ++i) {
        const auto at = int64_t(i);
        ASSERT_TRUE(Same(rows.Ring(i), Expected(w.x, w.y, w.d, at, r))) << "ring " << i;
        const Span up = Expected(w.x, w.y, w.d, at, r - 1);
        const Span down = Expected(w.x, w.y, w.d, at, r + 1);
        OvalRows::OutlineRuns(r, 0, up, Expected(w.x, w.y, w.d, at, r), down,
                              [&](int64_t, int64_t a, int64_t b) { want.emplace_back(i, a, b); });
      }
      rows.ForOutlines([&](size_t i, int64_t a, int64_t b) { got.emplace_back(i, a, b); });
      ASSERT_EQ(got, want);
    }
  }
}

}  // namespace ringrowstest
}  // namespace
