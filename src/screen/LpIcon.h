#pragma once

#include <cstdint>
#include <string>

#include "platform/Picture.h"

// A small picture drawn at an offset from its owner, through a mask when it has one.
class LpIcon {
 public:
  platform::Picture Img;
  platform::Picture Mask;  // null unless Trsp
  std::string File;        // its resource name
  int32_t Left = 0;        // offset from the owner's position
  int32_t Top = 0;
  bool Trsp = false;  // the picture holds the image in its left half and the mask in its right

  // Drops the picture and its name; the offset and the mask flag stay.
  void mNil() {
    Img = {};
    Mask = {};
    File.clear();
  }
  // mNil, then the offset 0, 0 and no mask.
  void Clear() {
    mNil();
    Left = 0;
    Top = 0;
    Trsp = false;
  }
};
