#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Color.h"

// The style of one owner's on-screen text: size, drawing style, direction, line height and
// spacing, colours, alignment, paddings and line-break mode. A new record is all zero;
// TextRenderingLib::CSSInitialize gives it the defaults. Saved games carry it as a 30-byte
// record whose field order is that of its bytes, not of the fields below.
class CSStext {
 public:
  int32_t fSize = 0;     // pixels; a new sequence's size and the size a size reset returns to
  int32_t fStyle = 0;    // 0 plain, 1 drop shadow, 2 outline; copied into appended characters
  int32_t Dir = 0;       // 1 vertical (columns right to left); anything else horizontal
  int32_t lHeight = 0;   // least distance from one line (column) to the next
  int32_t fSpacing = 0;  // added after every character
  platform::Color fColor;   // a new sequence's colour and the colour a reset returns to
  platform::Color fShadow;  // shadow and outline colour, copied into appended characters
  int32_t AlignH = 0;    // along the line: 0 centre, 2 end, anything else start
  int32_t pTop = 0;
  int32_t pBottom = 0;
  int32_t pLeft = 0;
  int32_t pRight = 0;
  int32_t AlignV = 0;    // a small character across its line: 0 centre, 1 top, else bottom
  int32_t lBreak = 0;    // 0: the hang set applies; else break only after an overflowing char

  // A number of the style as its save record keeps it: the size within 1..65535, the line
  // height within 0..65535, the letter spacing and the paddings within -32768..32767, the
  // drawing style, direction, alignments and line-break mode within 0..255. The style
  // commands set each number through it, so that a load gives back the style that was shown.
  static int32_t Kept(int32_t CSStext::*field, int64_t v);

  // The 30-byte record in a save container; a number outside its range keeps its low bits.
  std::string SaveEnc() const;
  // "" or "整合性のないセーブファイルです"; on failure the record stays as it was. Numbers
  // come back in their stored widths: the letter spacing and the paddings signed (an author
  // tightens text or lets it reach past its box with negative ones), the others unsigned.
  std::string SaveDec(std::string_view block);
  // Whether SaveDec would take the record, without changing any style.
  static bool SavedIsWhole(std::string_view block);
};
