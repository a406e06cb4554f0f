#include "lib/TextEncodingLib.h"

#include "platform/ShiftJis.h"

namespace TextEncodingLib {

std::string TecCnvSJIS(std::string_view utf8) { return platform::Utf8ToSjis(utf8); }

std::string TecCnvUTF8(std::string_view text, TextEncoding from) {
  return from == TextEncoding::ShiftJIS ? platform::SjisToUtf8(text) : std::string(text);
}

}  // namespace TextEncodingLib
