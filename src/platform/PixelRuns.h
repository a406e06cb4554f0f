#pragma once

// Row helpers shared by the picture's painting files: whole rows of 32-bit pixels, clipped,
// filled and mixed with the vector unit where the compiler would go pixel by pixel.

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform::pixelruns {

// A run's columns inside a row of `width` pixels; false when none are.
inline bool ClipColumns(int64_t& first, int64_t& last, int64_t width) {
  first = std::max<int64_t>(first, 0);
  last = std::min<int64_t>(last, width - 1);
  return first <= last;
}

using PixelWords = uint32_t __attribute__((vector_size(16)));

// std::fill of a row's pixels, four at a time: the compiler leaves the plain loop one by one.
inline void FillPixels(uint32_t* to, int64_t n, uint32_t pixel) {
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
inline RowsOf<uchar, uint32_t> WritableRows(QImage& image) {
  return {image.bits(), image.bytesPerLine()};
}
inline RowsOf<const uchar, const uint32_t> ReadableRows(const QImage& image) {
  return {image.constBits(), image.bytesPerLine()};
}

// The four channels of a pixel in the 16-bit lanes of a 64-bit word, so that one
// multiplication scales all four without carrying between them.
constexpr uint64_t kPaintLanes = 0x00ff00ff00ff00ffull;
inline uint64_t PaintSpread(uint32_t argb) {
  return (uint64_t(argb) | uint64_t(argb) << 24) & kPaintLanes;
}
inline uint32_t PaintPack(uint64_t lanes) { return uint32_t(lanes | lanes >> 24); }

// s over d by a grey level: 0 all s, 255 all d; each channel (s (255 - g) + d g + 127) / 255,
// the division done as (x + 1 + (x >> 8)) >> 8, exact below 65535.
inline uint32_t MixByGrey(uint32_t s, uint32_t d, uint32_t level) {
  constexpr uint64_t kRound = 0x007f007f007f007full, kOnes = 0x0001000100010001ull;
  const uint64_t x = PaintSpread(s) * (255 - level) + PaintSpread(d) * level + kRound;
  return PaintPack(((x + kOnes + ((x >> 8) & kPaintLanes)) >> 8) & kPaintLanes);
}

// Pixels as 16-bit lanes: masking and shifting split them into the lanes of their even and odd
// bytes, which the vector unit mixes four (or eight) pixels at a time.
using FadeLanes = uint16_t __attribute__((vector_size(16)));

}  // namespace platform::pixelruns
