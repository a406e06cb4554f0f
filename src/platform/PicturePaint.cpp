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

#include "platform/OvalRows.h"
#include "platform/Picture.h"
#include "platform/PixelRuns.h"

namespace platform {

namespace {

using namespace pixelruns;

// The rows of a box that lie inside a picture of `height` rows.
struct PaintRows {
  int64_t first = 0;
  int64_t end = 0;
};
PaintRows RowsInside(int64_t top, int64_t h, int64_t height) {
  return {std::max<int64_t>(top, 0), std::min<int64_t>(top + h, height)};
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
  return [rows = WritableRows(image), width = image.width(), pixel](int64_t r, int64_t first,
                                                                  int64_t last) {
    if (!ClipColumns(first, last, width)) return;
    uint32_t* row = rows[r];
    FillPixels(row + first, last - first + 1, pixel);
  };
}

// A run painter that copies its clipped columns from the same place of another image.
auto CopyRuns(QImage& image, const QImage& source, int64_t width) {
  return [to = WritableRows(image), from = ReadableRows(source), width](int64_t r, int64_t first,
                                                                  int64_t last) {
    if (!ClipColumns(first, last, width)) return;
    std::memcpy(to[r] + first, from[r] + first, size_t(last - first + 1) * sizeof(uint32_t));
  };
}

// Eight pixels of 16-bit lanes, for the processors that have the wide vectors.
using FadeLanesWide = uint16_t __attribute__((vector_size(32)));

// (over * take + base * keep + 128) / 256 for every channel of the leading pixels of a row, as
// many as fill whole vectors; the weights add up to 256, so no lane passes 16 bits. Returns
// how many pixels it mixed.
template <typename Lanes>
inline __attribute__((always_inline)) int FadeLanesFrom(const uint32_t* base, const uint32_t* over,
                                                        uint32_t* out, int n, uint16_t take,
                                                        uint16_t keep) {
  constexpr int kPixels = int(sizeof(Lanes) / sizeof(uint32_t));
  int i = 0;
  for (; i + kPixels <= n; i += kPixels) {
    Lanes b, o;
    std::memcpy(&b, base + i, sizeof b);
    std::memcpy(&o, over + i, sizeof o);
    const Lanes even = ((o & 0xff) * take + (b & 0xff) * keep + 128) >> 8;
    const Lanes odd = ((o >> 8) * take + (b >> 8) * keep + 128) >> 8;
    const Lanes mixed = even | (odd << 8);
    std::memcpy(out + i, &mixed, sizeof mixed);
  }
  return i;
}

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx2"))) int FadeLanesWideFrom(const uint32_t* base, const uint32_t* over,
                                                      uint32_t* out, int n, uint16_t take,
                                                      uint16_t keep) {
  return FadeLanesFrom<FadeLanesWide>(base, over, out, n, take, keep);
}
bool HasWideLanes() {
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}
#else
int FadeLanesWideFrom(const uint32_t*, const uint32_t*, uint32_t*, int, uint16_t, uint16_t) {
  return 0;
}
bool HasWideLanes() { return false; }
#endif

// The whole row: eight pixels at a time where the processor has the wide vectors, then four,
// then the rest one by one, each giving the same as the others.
void FadeRowFrom(const uint32_t* base, const uint32_t* over, uint32_t* out, int n, uint32_t level) {
  const auto take = uint16_t(256 - level), keep = uint16_t(level);
  int i = HasWideLanes() ? FadeLanesWideFrom(base, over, out, n, take, keep) : 0;
  i += FadeLanesFrom<FadeLanes>(base + i, over + i, out + i, n - i, take, keep);
  constexpr uint64_t kHalf = 0x0080008000800080ull;
  for (; i < n; ++i) {
    const uint64_t t = PaintSpread(over[i]) * take + PaintSpread(base[i]) * keep + kHalf;
    out[i] = PaintPack((t >> 8) & kPaintLanes);
  }
}

}  // namespace

void Picture::FillOval(int x, int y, int w, int h, Color colour) {
  FillOval(OvalRows(x, y, w, h, Height()), colour);
}

void Picture::FillOval(const OvalRows& oval, Color colour) {
  if (!image_) return;
  oval.ForFill(Height(), ColourRuns(*image_, PaintPixel(colour)));
}

void Picture::FrameOval(int x, int y, int w, int h, Color colour) {
  FrameOval(OvalRows(x, y, w, h, Height()), colour);
}

void Picture::FrameOval(const OvalRows& oval, Color colour) {
  if (!image_) return;
  oval.ForOutline(Height(), ColourRuns(*image_, PaintPixel(colour)));
}

void Picture::FillPolygon(std::span<const int> xy, Color colour) {
  if (!image_) return;
  const uint32_t pixel = PaintPixel(colour);
  ForPolygonRuns(xy, Width(), Height(), ColourRuns(*image_, pixel));
}

// The Put forms do nothing when the source is this picture.
void Picture::PutOval(const Picture& source, int x, int y, int w, int h) {
  PutOval(source, OvalRows(x, y, w, h, std::min(Height(), source.Height())));
}

void Picture::PutOval(const Picture& source, const OvalRows& oval) {
  if (&source == this || !image_ || !source.image_) return;
  oval.ForFill(std::min(Height(), source.Height()),
               CopyRuns(*image_, *source.image_, std::min(Width(), source.Width())));
}

void Picture::PutPolygon(const Picture& source, std::span<const int> xy) {
  if (&source == this || !image_ || !source.image_) return;
  const int64_t width = std::min(Width(), source.Width());
  ForPolygonRuns(xy, width, std::min(Height(), source.Height()),
                 CopyRuns(*image_, *source.image_, width));
}

void Picture::MixFrameOval(const Picture& source, int x, int y, int w, int h, int level) {
  MixFrameOval(source, OvalRows(x, y, w, h, std::min(Height(), source.Height())), level);
}

void Picture::MixFrameOval(const Picture& source, const OvalRows& oval, int level) {
  if (&source == this || !image_ || !source.image_) return;
  const auto grey = uint32_t(std::clamp(level, 0, 255));
  const int64_t width = std::min(Width(), source.Width());
  oval.ForOutline(std::min(Height(), source.Height()),
                  [to = WritableRows(*image_), from = ReadableRows(*source.image_), width, grey](
                      int64_t r, int64_t first, int64_t last) {
                    if (!ClipColumns(first, last, width)) return;
                    uint32_t* d = to[r];
                    const uint32_t* s = from[r];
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
  // Rows without padding (32-bit pixels always have none): the index is the place itself.
  if (outStride == w && inStride == w) {
    for (uint32_t i : indexes) {
      if (i < count) out[i] = in[i];
    }
    return;
  }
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
