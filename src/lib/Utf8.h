#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Walking and building UTF-8 text one character (code point) at a time.
namespace Utf8 {

// The byte length of the character that starts with this byte (1 for a stray byte).
inline size_t CharLength(uint8_t lead) {
  if (lead < 0xC0) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return lead < 0xF8 ? 4 : 1;
}

// The character starting at byte `at`, cut short at the end of the text.
inline std::string_view CharAt(std::string_view s, size_t at) {
  return s.substr(at, CharLength(uint8_t(s[at])));
}

void Append(std::string& out, char32_t cp);

}  // namespace Utf8
