#pragma once

#include <cstdint>
#include <string>

// Where an image layer or a selection button stands: its left and top edge in pixels,
// relative to the area it stands in, and a horizontal and a vertical alignment code. A new
// record is all zero.
//
// Alignment codes, horizontal / vertical: 0 none (the edge is used as it is), 16 left / top,
// 32 centred, 48 right / bottom, 18 centred on the first quarter, 50 centred on the third
// quarter. Any other code behaves like 0.
class StrctPosition {
 public:
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Align = 0;
  int32_t vAlign = 0;

  void Reset();
  // The development window's two lines, "Left = 10 (Align = C)" and "Top = 5 (Align = --)",
  // each followed by a line end.
  std::string Profile() const;
  // Mode 0 sets the edge to v, 1 adds v, 2 subtracts v, any other mode sets it; the position
  // is then no longer aligned (Align or vAlign becomes 0).
  void SetLeft(int32_t mode, int32_t v);
  void SetTop(int32_t mode, int32_t v);
  // Computes Left from Align and Top from vAlign for an object of ow x oh in an area of
  // aw x ah; an edge whose code is 0 or unknown stays. The codes stay as they are.
  void ResolveAlign(int32_t aw, int32_t ah, int32_t ow, int32_t oh);
};
