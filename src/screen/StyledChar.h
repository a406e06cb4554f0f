#pragma once

#include <cstdint>
#include <string>

#include "platform/Color.h"

// One character of laid-out text with its own size, colours, drawing style and ruby, and the
// position the layout gives it. It carries the fields of a drawable text shape itself (text,
// size, font, fill colour, offsets, rotation), since shapes of the GUI toolkit stay inside the
// platform layer; the drawing turns them into a shape.
class StyledChar {
 public:
  // The shape's part.
  std::string Text;        // exactly one character in UTF-8; a line break is "\r"
  int32_t TextSize = 0;    // pixels
  std::string TextFont;    // set by the drawing while it draws
  platform::Color FillColor;  // set by the drawing while it draws
  double X = 0;            // offsets and rotation (radians) of a vertically adjusted glyph
  double Y = 0;
  double Rotation = 0;

  platform::Color tColor;   // text colour
  platform::Color tShadow;  // shadow and outline colour
  bool IsO2D = false;       // draw as a shape with X, Y and Rotation instead of plain text
  int32_t DrawX = 0;        // position in the text box, set by the layout
  int32_t DrawY = 0;
  int32_t RbLen = 0;        // on the first base character of a ruby: the base's length
  std::string RbStr;        // on the first base character of a ruby: the ruby
  int32_t tStyle = 0;       // 0 plain, 1 drop shadow, 2 outline

  friend bool operator==(const StyledChar&, const StyledChar&) = default;
};
