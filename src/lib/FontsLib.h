#pragma once

#include <string>

// Font measurements for the text layout, and the names of the installed fonts.
namespace FontsLib {

// Makes the scratch picture that measures text; "" or
// "クラス初期化失敗(FontLib:Init)".
std::string InitFontsLib();
// The ascent in pixels of the font at the size; 0 before InitFontsLib and after CloseFontsLib.
int GetAscent(const std::string& font, int size);
void CloseFontsLib();
// The number of installed fonts, and the name of font `index` (0-based) in UTF-8; "" outside
// the range.
int FontCount();
std::string FontCnvUTF8(int index);
// The installed font that draws and measures text asked of `font`: itself when installed,
// otherwise the one fallback face that stands in for every missing font.
std::string DrawnFont(const std::string& font);

}  // namespace FontsLib
