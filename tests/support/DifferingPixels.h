#pragma once

// How many pixels of two pictures differ; -1 when their sizes do.

#include "platform/Picture.h"

namespace testsupport {

inline int DifferingPixels(const platform::Picture& a, const platform::Picture& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
  int n = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) n += a.Pixel(x, y) != b.Pixel(x, y);
  }
  return n;
}

}  // namespace testsupport
