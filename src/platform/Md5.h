#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The MD5 digest of a byte string: as its 16 bytes, and as 32 lower-case hexadecimal digits.
std::array<uint8_t, 16> Md5Digest(std::string_view bytes);
std::string Md5Hex(std::string_view bytes);

}  // namespace platform
