#pragma once

#include <cstdint>
#include <string>
#include <string_view>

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

  // Drops the picture, then opens the named one: with Trsp split into image and mask halves
  // (an odd last column belongs to neither), else whole; transparent parts come out black.
  // "" or "画像 " + name + " が開けません(" + code + ")", the icon then left empty.
  std::string Load(std::string_view name);
  // No picture and no name; the offsets and the mask flag stay.
  void mNil();
  // No picture, no name, offsets 0 and no mask.
  void Clear();
};
