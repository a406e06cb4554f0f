#pragma once

#include <cstdint>
#include <vector>

#include "screen/PictureEx.h"

// A layer's frames and the one shown.
class ImageSequence {
 public:
  int32_t Opa = 0;  // 0 opaque, 255 invisible
  std::vector<PictureEx> Pct;
  int32_t Idx = 0;  // the shown frame
};
