#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

// The rows of the oval inscribed in a w by h box at (x, y), without antialiasing: a pixel
// belongs to the oval when its centre lies inside it. Each row's columns are worked out once,
// so that painting the same oval into several pictures, or its outline and its inside, costs
// one square root a row (half of one, since the oval is its own mirror image top to bottom).
// Only the rows of the box that lie within `height` rows of a picture are kept.
class OvalRows {
 public:
  // Columns first to last (inclusive) of one row; empty when first > last.
  struct Span {
    int64_t first = 1;
    int64_t last = 0;
    bool Empty() const { return first > last; }
  };

  OvalRows(int64_t x, int64_t y, int64_t w, int64_t h, int64_t height);

  // run(row, first, last) in picture coordinates for the rows of the filled oval below
  // `height` (at most the height it was made for).
  template <typename Run>
  void ForFill(int64_t height, Run run) const {
    for (int64_t r = first_, end = std::min(end_, height); r < end; ++r) {
      const Span s = At(r);
      if (!s.Empty()) run(r, x_ + s.first, x_ + s.last);
    }
  }

  // The same for the one-pixel outline: the oval's pixels that touch a pixel outside it on one
  // of their four sides.
  template <typename Run>
  void ForOutline(int64_t height, Run run) const {
    for (int64_t r = first_, end = std::min(end_, height); r < end; ++r) {
      OutlineRuns(r, x_, At(r - 1), At(r), At(r + 1), run);
    }
  }

  // The columns of box row `row` of the oval inscribed in a w by h box, counted from the box's
  // left edge.
  static Span RowSpan(int64_t w, int64_t h, int64_t row) {
    if (row < 0 || row >= h) return {};
    return InsideSpan(w, h, row);
  }

  // The outline's runs of picture row r, from the spans of the row above, the row and the
  // row below, of an oval whose box begins at column x.
  template <typename Run>
  static void OutlineRuns(int64_t r, int64_t x, Span up, Span s, Span down, Run run) {
    if (s.Empty()) return;
    // A pixel is inside the outline when its four neighbours belong to the oval.
    Span inner;
    if (!up.Empty() && !down.Empty()) {
      inner = {std::max({s.first + 1, up.first, down.first}),
               std::min({s.last - 1, up.last, down.last})};
    }
    if (inner.Empty()) {
      run(r, x + s.first, x + s.last);
      return;
    }
    run(r, x + s.first, x + inner.first - 1);
    run(r, x + inner.last + 1, x + s.last);
  }

 private:
  // RowSpan of a row inside the box.
  static Span InsideSpan(int64_t w, int64_t h, int64_t row);
  // Row r of the picture; the rows next to the kept ones are held too.
  Span At(int64_t r) const { return spans_[size_t(r - first_ + 1)]; }

  int64_t x_ = 0;
  int64_t first_ = 0;  // the picture rows first_ .. end_ - 1
  int64_t end_ = 0;
  std::vector<Span> spans_;  // columns from the box's left edge, rows first_ - 1 .. end_
};

}  // namespace platform
