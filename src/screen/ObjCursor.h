#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "screen/PictureEx.h"

// The click-wait cursor: its frames and where it stands.
class ObjCursor {
 public:
  std::string FileName;  // picture of the frames; "" the built-in cursor
  int32_t Maximum = 0;   // number of frames
  int32_t Interval = 0;  // time per frame in units of 10 ms
  int32_t Place = 0;     // 1 a fixed corner of the body window; else after the last character
  std::vector<PictureEx> Frames;
};
