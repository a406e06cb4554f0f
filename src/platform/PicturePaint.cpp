// Shapes, sharp scaling and partial masks for the screen transitions. The shapes are
// rasterised here rather than by Qt's painter, whose aliased edges differ between versions:
// a transition mask must cover the same pixels on every machine, frame after frame.

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Picture.h"

namespace platform {

namespace {

// Columns first to last (inclusive) of one row of a shape; empty when first > last.
struct PaintSpan {
  int64_t first = 1;
  int64_t last = 0;
  bool Empty() const { return first > last; }
};

// The pixels of row `row` (0 at the top of the box) of the oval inscribed in a w by h box
// whose centres lie inside the oval, as columns counted from the box's left edge.
PaintSpan OvalRowSpan(int64_t w, int64_t h, int64_t row) {
  if (row < 0 || row >= h) return {};
  const double rx = double(w) / 2;
  const double ry = double(h) / 2;
  const double dy = (double(row) + 0.5 - ry) / ry;
  const double inside = 1 - dy * dy;
  if (inside < 0) return {};
  const double half = rx * std::sqrt(inside);
  return {int64_t(std::ceil(rx - half - 0.5)), int64_t(std::floor(rx + half - 0.5))};
}

uint32_t PaintPixel(Color c) {
  return 0xff000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
}

// Paints columns first..last of row y, clipped to the image.
void PaintRun(QImage& image, int64_t y, int64_t first, int64_t last, uint32_t pixel) {
  if (y < 0 || y >= image.height()) return;
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, image.width() - 1);
  if (first > last) return;
  auto* row = reinterpret_cast<uint32_t*>(image.scanLine(int(y)));
  std::fill(row + first, row + last + 1, pixel);
}

// The rows of a box that lie inside an image of `height` rows.
struct PaintRows {
  int64_t first = 0;
  int64_t end = 0;
};
PaintRows RowsInside(int64_t top, int64_t h, int64_t height) {
  return {std::max<int64_t>(top, 0), std::min<int64_t>(top + h, height)};
}

// The luminance of a grey pixel is its level; the weights add up to 256.
uint8_t GreyLevelOf(uint32_t argb) {
  const uint32_t r = (argb >> 16) & 0xffu, g = (argb >> 8) & 0xffu, b = argb & 0xffu;
  return uint8_t((r * 77 + g * 150 + b * 29) >> 8);
}

}  // namespace

void Picture::FillOval(int x, int y, int w, int h, Color colour) {
  if (!image_ || w < 1 || h < 1) return;
  const uint32_t pixel = PaintPixel(colour);
  const PaintRows rows = RowsInside(y, h, Height());
  for (int64_t r = rows.first; r < rows.end; ++r) {
    const PaintSpan s = OvalRowSpan(w, h, r - y);
    if (!s.Empty()) PaintRun(*image_, r, x + s.first, x + s.last, pixel);
  }
}

void Picture::FrameOval(int x, int y, int w, int h, Color colour) {
  if (!image_ || w < 1 || h < 1) return;
  const uint32_t pixel = PaintPixel(colour);
  const PaintRows rows = RowsInside(y, h, Height());
  // Each row's span is worked out once and serves as the row below's upper neighbour.
  PaintSpan up = OvalRowSpan(w, h, rows.first - y - 1);
  PaintSpan s = OvalRowSpan(w, h, rows.first - y);
  for (int64_t r = rows.first; r < rows.end; ++r, up = s, s = OvalRowSpan(w, h, r - y)) {
    const PaintSpan down = OvalRowSpan(w, h, r - y + 1);
    if (s.Empty()) continue;
    // A pixel is inside the outline when its four neighbours belong to the oval.
    PaintSpan inner;
    if (!up.Empty() && !down.Empty()) {
      inner = {std::max({s.first + 1, up.first, down.first}),
               std::min({s.last - 1, up.last, down.last})};
    }
    if (inner.Empty()) {
      PaintRun(*image_, r, x + s.first, x + s.last, pixel);
      continue;
    }
    PaintRun(*image_, r, x + s.first, x + inner.first - 1, pixel);
    PaintRun(*image_, r, x + inner.last + 1, x + s.last, pixel);
  }
}

void Picture::FillPolygon(std::span<const int> xy, Color colour) {
  const size_t n = xy.size() / 2;
  if (!image_ || n < 3) return;
  int64_t top = xy[1], bottom = xy[1];
  for (size_t i = 1; i < n; ++i) {
    top = std::min<int64_t>(top, xy[2 * i + 1]);
    bottom = std::max<int64_t>(bottom, xy[2 * i + 1]);
  }
  const uint32_t pixel = PaintPixel(colour);
  const PaintRows rows = RowsInside(top, bottom - top + 1, Height());
  std::vector<double> crossings;
  for (int64_t r = rows.first; r < rows.end; ++r) {
    const double yc = double(r) + 0.5;
    crossings.clear();
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + 1) % n;
      const double x1 = xy[2 * i], y1 = xy[2 * i + 1], x2 = xy[2 * j], y2 = xy[2 * j + 1];
      if ((y1 <= yc) != (y2 <= yc)) crossings.push_back(x1 + (yc - y1) * (x2 - x1) / (y2 - y1));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      // Clamped before the conversion, so that no far-off vertex overflows a column.
      const double limit = double(Width()) + 1;
      const double a = std::clamp(crossings[k] - 0.5, -1.0, limit);
      const double b = std::clamp(crossings[k + 1] - 0.5, -1.0, limit);
      PaintRun(*image_, r, int64_t(std::ceil(a)), int64_t(std::ceil(b)) - 1, pixel);
    }
  }
}

Picture Picture::ScaledSharp(int w, int h) const {
  if (!image_ || w < 1 || h < 1) return {};
  return Picture(image_->scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void Picture::PutScaled(const Picture& source, int dx, int dy, int w, int h) {
  if (&source == this) return PutScaled(Picture(source), dx, dy, w, h);
  if (!image_ || !source.image_ || w < 1 || h < 1) return;
  const int64_t sw = source.Width(), sh = source.Height();
  const int64_t left = std::max<int64_t>(dx, 0);
  const int64_t right = std::min<int64_t>(int64_t(dx) + w, Width());
  if (left >= right) return;
  std::vector<int32_t> column(size_t(right - left));
  for (int64_t x = left; x < right; ++x) column[size_t(x - left)] = int32_t((x - dx) * sw / w);
  const PaintRows rows = RowsInside(dy, h, Height());
  int64_t lastSource = -1;
  for (int64_t r = rows.first; r < rows.end; ++r) {
    auto* out = reinterpret_cast<uint32_t*>(image_->scanLine(int(r))) + left;
    const int64_t sr = (r - dy) * sh / h;
    // Rows that stand for the same source row are copies of the one above.
    if (sr == lastSource) {
      std::memcpy(out, reinterpret_cast<const uint32_t*>(image_->constScanLine(int(r - 1))) + left,
                  column.size() * sizeof(uint32_t));
      continue;
    }
    const auto* in = reinterpret_cast<const uint32_t*>(source.image_->constScanLine(int(sr)));
    for (size_t i = 0; i < column.size(); ++i) out[i] = in[column[i]];
    lastSource = sr;
  }
}

void Picture::SetMaskBlock(const Picture& mask, int x, int y, int w, int h) {
  if (!image_ || !mask.image_) return;
  if (!mask_) {
    auto plane = std::make_unique<QImage>(Width(), Height(), QImage::Format_Grayscale8);
    if (plane->isNull()) return;
    plane->fill(255);
    mask_ = std::move(plane);
  }
  const int64_t left = std::max<int64_t>(x, 0);
  const int64_t right = std::min<int64_t>(int64_t(x) + w, Width());
  const PaintRows rows = RowsInside(y, h, Height());
  for (int64_t r = rows.first; r < rows.end; ++r) {
    uint8_t* levels = mask_->scanLine(int(r));
    const bool covered = r < mask.Height();
    const auto* grey =
        covered ? reinterpret_cast<const uint32_t*>(mask.image_->constScanLine(int(r))) : nullptr;
    for (int64_t c = left; c < right; ++c) {
      levels[c] = covered && c < mask.Width() ? GreyLevelOf(grey[c]) : 255;
    }
  }
}

void Picture::SelectPixels(const Picture& from, const Picture& to, std::span<const uint16_t> order,
                           uint32_t level) {
  if (!image_ || !from.image_ || !to.image_) return;
  const int w = Width(), h = Height();
  if (from.Width() != w || from.Height() != h || to.Width() != w || to.Height() != h) return;
  if (order.size() != size_t(w) * size_t(h)) return;
  for (int r = 0; r < h; ++r) {
    auto* out = reinterpret_cast<uint32_t*>(image_->scanLine(r));
    const auto* a = reinterpret_cast<const uint32_t*>(from.image_->constScanLine(r));
    const auto* b = reinterpret_cast<const uint32_t*>(to.image_->constScanLine(r));
    const uint16_t* o = order.data() + size_t(r) * size_t(w);
    for (int c = 0; c < w; ++c) out[c] = o[c] < level ? b[c] : a[c];
  }
}

}  // namespace platform
