#pragma once

#include <cstdint>
#include <string>

// The game's save settings, set by the scenario: the preview date's format and numerals, the
// thumbnail's size and source, and the automatic save comment.
class PrSaveSetting {
 public:
  // StringLib::FormatDate codes; the gap is an ideographic space.
  std::string DateFormat = "Y年m月d日　H時i分s秒";
  bool DateIsCJK = false;  // write every digit of a preview date as a kanji numeral
  int32_t ThumbH = 120;    // greatest thumbnail height in pixels
  bool ThumbMes = false;   // thumbnail with the message windows; false: the layers alone
  int32_t ThumbW = 160;    // greatest thumbnail width in pixels
  bool TxtAuto = false;    // every message shown becomes the save comment
  int32_t TxtAutoLen = 0;  // characters of that comment kept before "…"
};
