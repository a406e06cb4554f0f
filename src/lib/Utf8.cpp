/*
 * Encodes one code point as one to four UTF-8 bytes, whose lead byte CharLength reads back as that
 * length.
 */
#include "lib/Utf8.h"

namespace Utf8 {

void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | cp >> 6);
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // Shifts bind tighter than & and |, so U+3042 gives 0xE0|3, 0x80|1, 0x80|2: the bytes E3 81
    // 82.
    out += char(0xE0 | cp >> 12);
    out += char(0x80 | (cp >> 6 & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | cp >> 18);
    out += char(0x80 | (cp >> 12 & 0x3F));
    out += char(0x80 | (cp >> 6 & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace Utf8
