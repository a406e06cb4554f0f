#pragma once

#include <cstdint>

namespace platform {

// An RGB colour, 8 bits a channel.
struct Color {
  uint8_t Red = 0;
  uint8_t Green = 0;
  uint8_t Blue = 0;

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace platform
