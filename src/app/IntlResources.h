#pragma once

#include <string>
#include <string_view>

#include "lib/TextEncodingLib.h"

namespace IntlResources {

// Every installed font may set Japanese text: the font menu offers them all.
inline bool IsJapaneseFont(std::string_view) { return true; }
inline std::string ErrOutOfBounds(std::string_view what) {
  return "範囲外エラー (" + std::string(what) + ")";
}
// The encoding of Shift_JIS scenario and help files.
inline TextEncoding EncodingsShiftJIS() { return TextEncoding::ShiftJIS; }

}  // namespace IntlResources
