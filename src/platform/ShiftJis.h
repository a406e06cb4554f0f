#pragma once

#include <string>
#include <string_view>

namespace platform {

// Shift_JIS as Windows code page 932, converted with iconv. Decoding gives U+301C for the wave
// dash, U+2212 for the minus sign and U+2014 for the dash (not the full-width tilde,
// hyphen-minus and horizontal bar that the code page names), so decoded text agrees with the
// Japanese punctuation the layout rules list; encoding maps them back. Bytes that do not decode become U+FFFD; characters that the code
// page lacks become "?".
std::string SjisToUtf8(std::string_view sjis);
std::string Utf8ToSjis(std::string_view utf8);

}  // namespace platform
