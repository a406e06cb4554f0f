// The soft disc of the circle transitions: its rings and disc laid out row by row and mixed
// into the target and its mask in one pass per row.

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/OvalRows.h"
#include "platform/Picture.h"
#include "platform/PixelRuns.h"
#include "platform/RingRows.h"

namespace platform {

namespace {

using namespace pixelruns;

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

}  // namespace platform
