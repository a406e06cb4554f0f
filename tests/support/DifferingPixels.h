#pragma once

// How many pixels of two pictures differ; -1 when their sizes do.

#include <cstdint>
#include <cstring>

#include "platform/Picture.h"

namespace testsupport {

// Row by row on the raw words (the words Picture::Pixel reads): most compared screens are
// equal, and a row compared whole costs a fraction of a pixel at a time, above all in the
// unoptimised test code of the sanitizer build.
inline int DifferingPixels(const platform::Picture& a, const platform::Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  const int width = a.Width();
  const uint8_t* rowA = a.Bits();
  const uint8_t* rowB = b.Bits();
  if (rowA == nullptr || rowB == nullptr || width <= 0) return 0;
  const size_t rowBytes = size_t(width) * sizeof(uint32_t);
  int n = 0;
  for (int y = 0; y < a.Height(); ++y, rowA += a.BytesPerLine(), rowB += b.BytesPerLine()) {
    if (std::memcmp(rowA, rowB, rowBytes) == 0) continue;
    for (size_t x = 0; x < rowBytes; x += sizeof(uint32_t)) {
      n += std::memcmp(rowA + x, rowB + x, sizeof(uint32_t)) != 0;
    }
  }
  return n;
}

}  // namespace testsupport
