#pragma once

#include <algorithm>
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

  // Whether the two rectangles share a pixel; an empty one shares none.
  bool Meets(const RECT& other) const {
    return Width > 0 && Height > 0 && other.Width > 0 && other.Height > 0 &&
           int64_t(Left) < int64_t(other.Left) + other.Width &&
           int64_t(other.Left) < int64_t(Left) + Width &&
           int64_t(Top) < int64_t(other.Top) + other.Height &&
           int64_t(other.Top) < int64_t(Top) + Height;
  }

  // The pixels the two rectangles share: empty (0 wide and high) when they share none.
  RECT Common(const RECT& other) const {
    RECT common;
    if (!Meets(other)) return common;
    const int64_t left = std::max(Left, other.Left);
    const int64_t top = std::max(Top, other.Top);
    const int64_t right = std::min(int64_t(Left) + Width, int64_t(other.Left) + other.Width);
    const int64_t bottom = std::min(int64_t(Top) + Height, int64_t(other.Top) + other.Height);
    common.Set(int32_t(left), int32_t(top), int32_t(right - left), int32_t(bottom - top));
    return common;
  }

  friend bool operator==(const RECT&, const RECT&) = default;
};
