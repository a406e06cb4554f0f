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
#include "platform/RingRows.h"

namespace platform {

namespace {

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

using PixelWords = uint32_t __attribute__((vector_size(16)));

// std::fill of a row's pixels, four at a time: the compiler leaves the plain loop one by one.
void FillPixels(uint32_t* to, int64_t n, uint32_t pixel) {
  constexpr int64_t kPixels = int64_t(sizeof(PixelWords) / sizeof(uint32_t));
  const PixelWords words = {pixel, pixel, pixel, pixel};
  int64_t i = 0;
  for (; i + kPixels <= n; i += kPixels) std::memcpy(to + i, &words, sizeof words);
  for (; i < n; ++i) to[i] = pixel;
}

// The rows of an image, found once per shape rather than once per run: asking the image for
// a row checks each time whether it must be detached.
template <typename Byte, typename Pixel>
struct RowsOf {
  Byte* bits;
  qsizetype stride;
  Pixel* operator[](int64_t r) const { return reinterpret_cast<Pixel*>(bits + r * stride); }
};
RowsOf<uchar, uint32_t> WritableRows(QImage& image) { return {image.bits(), image.bytesPerLine()}; }
RowsOf<const uchar, const uint32_t> ReadableRows(const QImage& image) {
  return {image.constBits(), image.bytesPerLine()};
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

// Pixels as 16-bit lanes: masking and shifting split them into the lanes of their even and odd
// bytes, which the vector unit mixes four (or eight) pixels at a time.
using FadeLanes = uint16_t __attribute__((vector_size(16)));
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

// Level words for the rows of the soft disc: a ring's grey in both 16-bit halves, the two
// lanes of its pixel's channels; a pixel between the rings, which both pictures keep, has 256
// in both instead.
constexpr uint32_t kKeepLevel = 0x01000100u;
uint32_t LevelWord(int grey) {
  const auto g = uint32_t(std::clamp(grey, 0, 255));
  return g | g << 16;
}

// The mask's pixel by a level word: the grey, or the pixel as it was where the word keeps it.
// The same for one pixel or a vector of them.
template <typename Word>
Word MarkByLevel(Word mark, Word level) {
  const Word keep = 0u - ((level >> 8) & 1u);
  const Word grey = (level & 0xffu) * 0x010101u | 0xff000000u;
  return (mark & keep) | (grey & ~keep);
}

void MarkByLevels(uint32_t* marks, const uint32_t* levels, int64_t n) {
  constexpr int64_t kPixels = int64_t(sizeof(PixelWords) / sizeof(uint32_t));
  int64_t i = 0;
  for (; i + kPixels <= n; i += kPixels) {
    PixelWords m, w;
    std::memcpy(&m, marks + i, sizeof m);
    std::memcpy(&w, levels + i, sizeof w);
    m = MarkByLevel(m, w);
    std::memcpy(marks + i, &m, sizeof m);
  }
  for (; i < n; ++i) marks[i] = MarkByLevel(marks[i], levels[i]);
}

// MixByGrey of each pixel by its level word, four pixels at a time in 16-bit lanes; a kept
// pixel mixes by 255, which gives it back unchanged.
void MixByLevels(const uint32_t* in, uint32_t* out, const uint32_t* levels, int64_t n) {
  constexpr int64_t kPixels = int64_t(sizeof(FadeLanes) / sizeof(uint32_t));
  int64_t i = 0;
  for (; i + kPixels <= n; i += kPixels) {
    FadeLanes s, d, w;
    std::memcpy(&s, in + i, sizeof s);
    std::memcpy(&d, out + i, sizeof d);
    std::memcpy(&w, levels + i, sizeof w);
    const FadeLanes keep = w - (w >> 8), take = 255 - keep;
    FadeLanes even = (s & 0xff) * take + (d & 0xff) * keep + 127;
    FadeLanes odd = (s >> 8) * take + (d >> 8) * keep + 127;
    even = (even + 1 + (even >> 8)) >> 8;
    odd = (odd + 1 + (odd >> 8)) >> 8;
    const FadeLanes mixed = even | (odd << 8);
    std::memcpy(out + i, &mixed, sizeof mixed);
  }
  for (; i < n; ++i) {
    const uint32_t level = levels[i] & 0x1ff;
    out[i] = MixByGrey(in[i], out[i], level - (level >> 8));
  }
}

// The soft disc drawn row by row (Picture::MixRings): each row's rings are laid out as level
// words, then mixed into the target and marked on the mask in one pass each.
struct RingPainter {
  RowsOf<uchar, uint32_t> marks, to;
  RowsOf<const uchar, const uint32_t> from;
  int64_t maskW, maskH, mixW, mixH;
  std::vector<uint32_t> words;   // the level word of each ring
  std::vector<uint32_t> levels;  // those of the current row, by column

  RingPainter(QImage& target, QImage& mask, const QImage& source, std::span<const int> greys)
      : marks(WritableRows(mask)), to(WritableRows(target)), from(ReadableRows(source)),
        maskW(mask.width()), maskH(mask.height()), mixW(std::min(target.width(), source.width())),
        mixH(std::min(target.height(), source.height())),
        levels(size_t(std::max(maskW, mixW)), kKeepLevel) {
    for (int grey : greys) words.push_back(LevelWord(grey));
  }

  // The rings' pixels of row r: those of the outer circle left and right of the disc, or all
  // of them in a row that misses the disc.
  void Rings(const RingRows& rows, int64_t r) {
    if (rows.Rings() == 0) return;
    const OvalRows::Span outer = rows.Ring(0), disc = rows.Disc();
    const OvalRows::Span parts[2] = {
        {outer.first, disc.Empty() ? outer.last : disc.first - 1},
        {disc.Empty() ? 1 : disc.last + 1, disc.Empty() ? 0 : outer.last}};
    const auto width = int64_t(levels.size());
    for (OvalRows::Span part : parts) {
      if (ClipColumns(part.first, part.last, width)) {
        FillPixels(levels.data() + part.first, part.last - part.first + 1, kKeepLevel);
      }
    }
    rows.ForOutlines([&](size_t i, int64_t a, int64_t b) {
      if (ClipColumns(a, b, width)) std::fill(levels.begin() + a, levels.begin() + b + 1, words[i]);
    });
    for (const OvalRows::Span part : parts) {
      int64_t a = part.first, b = part.last;
      if (r < maskH && ClipColumns(a, b, maskW)) {
        MarkByLevels(marks[r] + a, levels.data() + a, b - a + 1);
      }
      a = part.first, b = part.last;
      if (r < mixH && ClipColumns(a, b, mixW)) {
        MixByLevels(from[r] + a, to[r] + a, levels.data() + a, b - a + 1);
      }
    }
  }

  // The disc's pixels of row r: black on the mask, copied from the source.
  void Disc(OvalRows::Span disc, int64_t r) {
    if (disc.Empty()) return;
    int64_t a = disc.first, b = disc.last;
    if (r < maskH && ClipColumns(a, b, maskW)) FillPixels(marks[r] + a, b - a + 1, 0xff000000u);
    a = disc.first, b = disc.last;
    if (r < mixH && ClipColumns(a, b, mixW)) {
      std::memcpy(to[r] + a, from[r] + a, size_t(b - a + 1) * sizeof(uint32_t));
    }
  }
};

// The same ring after ring, as MixRings is defined, for discs too large to be walked in
// integers.
void MixRingsOneByOne(Picture& target, Picture& mask, const Picture& source, int64_t x, int64_t y,
                      int64_t d, std::span<const int> greys) {
  const int64_t height = std::max(target.Height(), mask.Height());
  for (size_t i = 0; i <= greys.size(); ++i) {
    const auto at = int64_t(i), side = d - 2 * at;
    if (side < 1) return;
    const OvalRows oval(x + at, y + at, side, side, height);
    if (i == greys.size()) {
      mask.FillOval(oval, Color{0, 0, 0});
      return target.PutOval(source, oval);
    }
    const auto grey = uint8_t(std::clamp(greys[i], 0, 255));
    mask.FrameOval(oval, Color{grey, grey, grey});
    target.MixFrameOval(source, oval, grey);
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

void Picture::MixRings(Picture& mask, const Picture& source, int64_t x, int64_t y, int64_t d,
                       std::span<const int> greys) {
  if (&source == this || &mask == this || !image_ || !source.image_ || !mask.image_) return;
  // Places and sizes are 32-bit, as for the other shapes.
  x = int(x), y = int(y), d = int(d);
  if (d > RingRows::kLargestSide) return MixRingsOneByOne(*this, mask, source, x, y, d, greys);
  RingPainter painter(*image_, *mask.image_, *source.image_, greys);
  const int64_t first = std::max<int64_t>(y, 0);
  const int64_t end = std::min(std::max(painter.maskH, painter.mixH), y + d);
  if (first >= end) return;
  RingRows rows(x, y, d, int64_t(greys.size()), first);
  for (int64_t r = first; r < end; ++r, rows.Next()) {
    painter.Rings(rows, r);
    painter.Disc(rows.Disc(), r);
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
