#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Picture.h"

// A small picture drawn at an offset from its owner, through a mask when it has one.
class LpIcon {
 public:
  platform::Picture Img;   // carries Mask as its own mask when Trsp
  platform::Picture Mask;  // null unless Trsp
  std::string File;        // its resource name
  int32_t Left = 0;        // offset from the owner's position
  int32_t Top = 0;
  bool Trsp = false;  // the picture holds the image in its left half and the mask in its right

  // Drops the picture and its name first, then opens the named picture: with Trsp its left
  // half is the image and its right half the mask (split now, not when Trsp changes later),
  // else the whole picture is the image. "" or the error text.
  std::string Load(std::string_view name);
  // Draws the picture onto the target at its offset from the owner's place (x, y), through its
  // mask when Trsp, else as a plain copy; nothing without a picture.
  void Draw(platform::Picture& target, int32_t x, int32_t y) const;
  // No picture, no name; the offset and Trsp stay.
  void mNil();
  // mNil, then offset 0, 0 and Trsp off.
  void Clear();
};
