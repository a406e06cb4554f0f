#pragma once

// The plain colours of the tests' pictures, and the pixel word a picture stores for each.

#include <cstdint>

#include "platform/Color.h"

namespace testsupport {

inline constexpr platform::Color kBlack{0, 0, 0};
inline constexpr platform::Color kWhite{255, 255, 255};
inline constexpr platform::Color kRed{255, 0, 0};
inline constexpr platform::Color kGreen{0, 255, 0};
inline constexpr platform::Color kBlue{0, 0, 255};

// The opaque pixel of a colour as a picture stores it (0xAARRGGBB, as Picture::Pixel reads it).
inline uint32_t Argb(platform::Color c) {
  return 0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
}

}  // namespace testsupport
