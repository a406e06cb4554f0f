#pragma once

#include <cstdint>

// A rectangle in pixels: left, top, width, height.
class RECT {
 public:
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;

  void Set(int32_t left, int32_t top, int32_t width, int32_t height) {
    Left = left;
    Top = top;
    Width = width;
    Height = height;
  }

  friend bool operator==(const RECT&, const RECT&) = default;
};
