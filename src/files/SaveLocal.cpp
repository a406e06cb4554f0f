#include "files/SaveLocal.h"

#include <algorithm>
#include <cstddef>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "lib/Utf8.h"

namespace {

// The byte length of the first `limit` characters of the text; npos when the text has no more
// than `limit` characters. A stray byte counts as one character.
size_t CutPoint(std::string_view text, int32_t limit) {
  size_t at = 0;
  for (int32_t n = 0; at < text.size(); ++n) {
    if (n >= limit) return at;
    at += std::min(Utf8::CharLength(uint8_t(text[at])), text.size() - at);
  }
  return std::string_view::npos;
}

}  // namespace

void SaveLocal::NextSavePtr(int32_t line) {
  if (sPtrFlag) return;
  sPtrFlag = true;
  sPtr = line;
  Changed = true;
}

void SaveLocal::SetComSave(std::string_view text) {
  if (!Globals::RAM || !Globals::RAM->SaveSet || !Globals::RAM->SaveSet->TxtAuto) return;
  const size_t cut = CutPoint(text, Globals::RAM->SaveSet->TxtAutoLen);
  ComSave = cut == std::string_view::npos ? std::string(text)
                                          : std::string(text.substr(0, cut)) + "…";
}
