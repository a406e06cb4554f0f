// Shapes, sharp scaling and mixing for the screen transitions. The shapes are rasterised here
// rather than by Qt's painter, whose aliased edges differ between versions: a transition must
// cover the same pixels on every machine, frame after frame. A shape is a list of row runs;
// painting it with a colour, copying it from a picture or mixing it in only differ in what
// a run does, so each frame touches the shape's pixels and no others.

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

// The rows of a box that lie inside a picture of `height` rows.
struct PaintRows {
  int64_t first = 0;
  int64_t end = 0;
};
PaintRows RowsInside(int64_t top, int64_t h, int64_t height) {
  return {std::max<int64_t>(top, 0), std::min<int64_t>(top + h, height)};
}

// Calls run(row, first, last) for the rows of the filled oval inside the picture's rows.
template <typename Run>
void ForOvalRuns(int64_t x, int64_t y, int64_t w, int64_t h, int64_t height, Run run) {
  if (w < 1 || h < 1) return;
  const PaintRows rows = RowsInside(y, h, height);
  for (int64_t r = rows.first; r < rows.end; ++r) {
    const PaintSpan s = OvalRowSpan(w, h, r - y);
    if (!s.Empty()) run(r, x + s.first, x + s.last);
  }
}

// The same for the oval's one-pixel outline.
template <typename Run>
void ForOvalOutlineRuns(int64_t x, int64_t y, int64_t w, int64_t h, int64_t height, Run run) {
  if (w < 1 || h < 1) return;
  const PaintRows rows = RowsInside(y, h, height);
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
      run(r, x + s.first, x + s.last);
      continue;
    }
    run(r, x + s.first, x + inner.first - 1);
    run(r, x + inner.last + 1, x + s.last);
  }
}

// The same for a polygon by the even-odd rule; columns are held near the picture's width.
template <typename Run>
void ForPolygonRuns(std::span<const int> xy, int64_t width, int64_t height, Run run) {
  const size_t n = xy.size() / 2;
  if (n < 3) return;
  int64_t top = xy[1], bottom = xy[1];
  for (size_t i = 1; i < n; ++i) {
    top = std::min<int64_t>(top, xy[2 * i + 1]);
    bottom = std::max<int64_t>(bottom, xy[2 * i + 1]);
  }
  const PaintRows rows = RowsInside(top, bottom - top + 1, height);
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
      const double limit = double(width) + 1;
      const double a = std::clamp(crossings[k] - 0.5, -1.0, limit);
      const double b = std::clamp(crossings[k + 1] - 0.5, -1.0, limit);
      run(r, int64_t(std::ceil(a)), int64_t(std::ceil(b)) - 1);
    }
  }
}

// A run's columns inside a row of `width` pixels; false when none are.
bool ClipColumns(int64_t& first, int64_t& last, int64_t width) {
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, width - 1);
  return first <= last;
}

uint32_t* PaintRow(QImage& image, int64_t y) {
  return reinterpret_cast<uint32_t*>(image.scanLine(int(y)));
}
const uint32_t* ReadRow(const QImage& image, int64_t y) {
  return reinterpret_cast<const uint32_t*>(image.constScanLine(int(y)));
}

uint32_t PaintPixel(Color c) {
  return 0xff000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
}

// A run painter that fills its clipped columns with one pixel value.
auto ColourRuns(QImage& image, uint32_t pixel) {
  return [&image, pixel](int64_t r, int64_t first, int64_t last) {
    if (!ClipColumns(first, last, image.width())) return;
    uint32_t* row = PaintRow(image, r);
    std::fill(row + first, row + last + 1, pixel);
  };
}

// The four channels of a pixel in the 16-bit lanes of a 64-bit word, so that one
// multiplication scales all four without carrying between them.
constexpr uint64_t kPaintLanes = 0x00ff00ff00ff00ffull;
uint64_t PaintSpread(uint32_t argb) { return (uint64_t(argb) | uint64_t(argb) << 24) & kPaintLanes; }
uint32_t PaintPack(uint64_t lanes) { return uint32_t(lanes | lanes >> 24); }

// s over d by a grey level: 0 all s, 255 all d; each channel (s (255 - g) + d g + 127) / 255,
// the division done as (x + 1 + (x >> 8)) >> 8, exact below 65535.
uint32_t MixByGrey(uint32_t s, uint32_t d, uint32_t level) {
  constexpr uint64_t kRound = 0x007f007f007f007full, kOnes = 0x0001000100010001ull;
  const uint64_t x = PaintSpread(s) * (255 - level) + PaintSpread(d) * level + kRound;
  return PaintPack(((x + kOnes + ((x >> 8) & kPaintLanes)) >> 8) & kPaintLanes);
}

// Four pixels as eight 16-bit lanes: masking and shifting split them into the lanes of their
// even and odd bytes, which the vector unit mixes four pixels at a time.
using FadeLanes = uint16_t __attribute__((vector_size(16)));

// (over * (256 - level) + base * level + 128) / 256 for every channel of a row; the weights
// add up to 256, so no lane passes 16 bits.
void FadeRowFrom(const uint32_t* base, const uint32_t* over, uint32_t* out, int n, uint32_t level) {
  const auto take = uint16_t(256 - level), keep = uint16_t(level);
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    FadeLanes b, o;
    std::memcpy(&b, base + i, sizeof b);
    std::memcpy(&o, over + i, sizeof o);
    const FadeLanes even = ((o & 0xff) * take + (b & 0xff) * keep + 128) >> 8;
    const FadeLanes odd = ((o >> 8) * take + (b >> 8) * keep + 128) >> 8;
    const FadeLanes mixed = even | (odd << 8);
    std::memcpy(out + i, &mixed, sizeof mixed);
  }
  constexpr uint64_t kHalf = 0x0080008000800080ull;
  for (; i < n; ++i) {
    const uint64_t t = PaintSpread(over[i]) * take + PaintSpread(base[i]) * keep + kHalf;
    out[i] = PaintPack((t >> 8) & kPaintLanes);
  }
}

}  // namespace

void Picture::FillOval(int x, int y, int w, int h, Color colour) {
  if (!image_) return;
  const uint32_t pixel = PaintPixel(colour);
  ForOvalRuns(x, y, w, h, Height(), ColourRuns(*image_, pixel));
}

void Picture::FrameOval(int x, int y, int w, int h, Color colour) {
  if (!image_) return;
  const uint32_t pixel = PaintPixel(colour);
  ForOvalOutlineRuns(x, y, w, h, Height(), ColourRuns(*image_, pixel));
}

void Picture::FillPolygon(std::span<const int> xy, Color colour) {
  if (!image_) return;
  const uint32_t pixel = PaintPixel(colour);
  ForPolygonRuns(xy, Width(), Height(), ColourRuns(*image_, pixel));
}

// The Put forms read from a copy when the source is this picture, as Put does.
void Picture::PutOval(const Picture& source, int x, int y, int w, int h) {
  if (&source == this || !image_ || !source.image_) return;
  const int64_t width = std::min(Width(), source.Width());
  ForOvalRuns(x, y, w, h, std::min(Height(), source.Height()),
              [&](int64_t r, int64_t first, int64_t last) {
                if (!ClipColumns(first, last, width)) return;
                std::memcpy(PaintRow(*image_, r) + first, ReadRow(*source.image_, r) + first,
                            size_t(last - first + 1) * sizeof(uint32_t));
              });
}

void Picture::PutPolygon(const Picture& source, std::span<const int> xy) {
  if (&source == this || !image_ || !source.image_) return;
  const int64_t width = std::min(Width(), source.Width());
  ForPolygonRuns(xy, width, std::min(Height(), source.Height()),
                 [&](int64_t r, int64_t first, int64_t last) {
                   if (!ClipColumns(first, last, width)) return;
                   std::memcpy(PaintRow(*image_, r) + first, ReadRow(*source.image_, r) + first,
                               size_t(last - first + 1) * sizeof(uint32_t));
                 });
}

void Picture::MixFrameOval(const Picture& source, int x, int y, int w, int h, int level) {
  if (&source == this || !image_ || !source.image_) return;
  const auto grey = uint32_t(std::clamp(level, 0, 255));
  const int64_t width = std::min(Width(), source.Width());
  ForOvalOutlineRuns(x, y, w, h, std::min(Height(), source.Height()),
                     [&](int64_t r, int64_t first, int64_t last) {
                       if (!ClipColumns(first, last, width)) return;
                       uint32_t* d = PaintRow(*image_, r);
                       const uint32_t* s = ReadRow(*source.image_, r);
                       for (int64_t c = first; c <= last; ++c) d[c] = MixByGrey(s[c], d[c], grey);
                     });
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
    uint32_t* out = PaintRow(*image_, r) + left;
    const int64_t sr = (r - dy) * sh / h;
    // Rows that stand for the same source row are copies of the one above.
    if (sr == lastSource) {
      std::memcpy(out, ReadRow(*image_, r - 1) + left, column.size() * sizeof(uint32_t));
      continue;
    }
    const uint32_t* in = ReadRow(*source.image_, sr);
    for (size_t i = 0; i < column.size(); ++i) out[i] = in[column[i]];
    lastSource = sr;
  }
}

void Picture::PutPixels(const Picture& source, std::span<const uint32_t> indexes) {
  if (&source == this || !image_ || !source.image_) return;
  if (source.Width() != Width() || source.Height() != Height()) return;
  const uint64_t w = uint64_t(Width()), count = w * uint64_t(Height());
  auto* out = reinterpret_cast<uint32_t*>(image_->bits());
  const auto* in = reinterpret_cast<const uint32_t*>(source.image_->constBits());
  const uint64_t outStride = uint64_t(image_->bytesPerLine()) / 4;
  const uint64_t inStride = uint64_t(source.image_->bytesPerLine()) / 4;
  for (uint32_t i : indexes) {
    if (i >= count) continue;
    const uint64_t r = i / w, c = i % w;
    out[r * outStride + c] = in[r * inStride + c];
  }
}

void Picture::FadeFrom(const Picture& base, const Picture& over, int level) {
  if (!image_ || !base.image_ || !over.image_) return;
  const int w = Width(), h = Height();
  if (&over == this || base.Width() != w || base.Height() != h || over.Width() != w ||
      over.Height() != h) {
    Put(base, 0, 0, base.Width(), base.Height(), 0, 0);
    return Fade(over, level);
  }
  const auto weight = uint32_t(std::clamp(level, 0, 256));
  for (int r = 0; r < h; ++r) {
    FadeRowFrom(ReadRow(*base.image_, r), ReadRow(*over.image_, r), PaintRow(*image_, r), w,
                weight);
  }
}

}  // namespace platform
