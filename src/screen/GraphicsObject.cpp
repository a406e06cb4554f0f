#include "screen/GraphicsObject.h"

#include <algorithm>
#include <array>

#include "screen/BraskPlugWrapper.h"
#include "screen/PictureLib.h"

using platform::Color;
using platform::Picture;

namespace GraphicsObject {

namespace {

constexpr Color kBlack{0, 0, 0};
constexpr Color kWhite{255, 255, 255};
// The mask's grey of frames 0 to 6; frame 7 shows nothing.
// The scan lines of the back log's overlay mask.
constexpr Color kBackLogLine{80, 80, 80};
constexpr std::array<int32_t, 7> kCursorGreys = {102, 0, 17, 51, 85, 153, 238};

// Where the triangle of one frame stands: its rows are clipped to the frame.
struct Glyph {
  int32_t half;    // rows of the triangle; its widest row is 2 x half - 1 pixels
  int32_t tip;     // the row of its point
  int32_t top;     // the frame's first row
  int32_t bottom;  // the frame's last row
};

// The downward triangle with its widest row on the left at x, pointing at g.tip + dy.
void DrawGlyph(Picture& pic, const Glyph& g, int32_t x, int32_t dy, Color colour) {
  for (int32_t r = 0; r < g.half; ++r) {
    const int32_t y = g.tip + dy - (g.half - 1) + r;
    if (y < g.top || y > g.bottom) continue;
    pic.FillRect(x + r, y, 2 * (g.half - r) - 1, 1, colour);
  }
}

}  // namespace

Picture OffCursor(int32_t s) {
  if (s < 1 || s > (1 << 27)) return {};
  Picture sheet = BraskPlugWrapper::BPNew(2 * s, 8 * s, kWhite);
  if (sheet.IsNull()) return {};
  sheet.FillRect(0, 0, s, 8 * s, kBlack);
  const int32_t half = std::max(1, s / 2);
  const int32_t left = (s - (2 * half - 1)) / 2;
  for (int32_t k = 1; k <= int32_t(kCursorGreys.size()); ++k) {
    const int32_t top = (k - 1) * s;
    // The point stands on the row above the baseline k x s - 2, inside the frame.
    const Glyph g{half, std::max(k * s - 3, top + half - 1), top, k * s - 1};
    const Color grey = PictureLib::GrayCol(kCursorGreys[size_t(k - 1)]);
    DrawGlyph(sheet, g, left, 0, kWhite);
    DrawGlyph(sheet, g, s + left + 1, 1, grey);
    DrawGlyph(sheet, g, s + left, 0, grey);
  }
  return sheet;
}

Picture OffBackLog(int32_t w, int32_t h) {
  Picture overlay = BraskPlugWrapper::BPNew(w, h, PictureLib::GrayCol(128));
  Picture mask = BraskPlugWrapper::BPNew(w, h, PictureLib::GrayCol(160));
  if (overlay.IsNull() || mask.IsNull()) return {};
  for (int32_t y = 0; y < h; y += 3) mask.FillRect(0, y, w, 1, kBackLogLine);
  BraskPlugWrapper::BPSetMask(overlay, mask);
  return overlay;
}

}  // namespace GraphicsObject
