/*
 * Measures fonts through one shared probe, which exists only between InitFontsLib and
 * CloseFontsLib, and lists the installed families, which needs no such setup.
 */
#include "lib/FontsLib.h"

#include <memory>
#include <vector>

#include "platform/FontProbe.h"

namespace FontsLib {

namespace {

std::unique_ptr<platform::FontProbe> TmpPictForFont;

const std::vector<std::string>& Families() {
  // The list is read once, on first use, so an index keeps naming the same font for the whole run.
  static const std::vector<std::string> families = platform::InstalledFontFamilies();
  return families;
}

}  // namespace

std::string InitFontsLib() {
  TmpPictForFont = platform::FontProbe::Create();
  return TmpPictForFont ? "" : "クラス初期化失敗(FontLib:Init)";
}

int GetAscent(const std::string& font, int size) {
  return TmpPictForFont ? TmpPictForFont->Ascent(font, size) : 0;
}

void CloseFontsLib() { TmpPictForFont.reset(); }

int FontCount() { return int(Families().size()); }

std::string FontCnvUTF8(int index) {
  return index >= 0 && index < FontCount() ? Families()[size_t(index)] : "";
}

std::string DrawnFont(const std::string& font) { return platform::DrawnFamily(font); }

}  // namespace FontsLib
