/*
 * Converts texts between UTF-8 and Shift_JIS through the platform's converters. Text already in
 * UTF-8 is copied without a validity check, and only TecScenarioLine changes a character in it.
 */
#include "lib/TextEncodingLib.h"

#include "lib/StringLib.h"
#include "platform/ShiftJis.h"

namespace TextEncodingLib {

std::string TecCnvSJIS(std::string_view utf8) { return platform::Utf8ToSjis(utf8); }

std::string TecCnvUTF8(std::string_view text, TextEncoding from) {
  return from == TextEncoding::ShiftJIS ? platform::SjisToUtf8(text) : std::string(text);
}

std::string TecScenarioLine(std::string_view text, TextEncoding from) {
  const std::string utf8 = TecCnvUTF8(text, from);
  return from == TextEncoding::UTF8 ? StringLib::StrReplace(utf8, "\u2015", "\u2014") : utf8;
}

}  // namespace TextEncodingLib
