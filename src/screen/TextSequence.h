#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "screen/StyledChar.h"

// One piece of on-screen text as styled characters, with the running size and colour that
// characters appended next receive and the pen state of the layout. Every message window,
// layer and button label owns one beside its style. Built through TextRenderingLib.
class TextSequence {
 public:
  std::vector<StyledChar> Char;  // in text order
  // The layout's state; the layout sets it each time it runs.
  int32_t LineWidth = 0;      // length available to one line
  int32_t PtrX = 0;           // pen along the current line
  int32_t LineHeightMax = 0;  // height of the current line so far
  int32_t PtrY = 0;           // baseline (horizontal) or left edge of the column (vertical)
  bool LineFeeded = false;    // a line break was just absorbed at the start of a line
  // The running values given to characters appended from now on. TmpShadow only travels with
  // TextRenderingLib::TSeqCpyTmp: appended characters take the style's shadow.
  platform::Color TmpColor;
  platform::Color TmpShadow;
  int32_t TmpSize = 0;
  std::string DrawFont;  // the font whose ascent the layout measures lines with
  // Set by the owner before the layout: the message window places the speaker's name so.
  int32_t IndentX = 0;   // pen start of the second and later lines
  int32_t IndentY = 0;   // first line's offset across the lines
  int32_t IndentX0 = 0;  // pen start of the first line

  // One record per character, nothing around them; "" for no characters. Only the
  // characters' text, size, colours, style and ruby are kept: the layout computes the rest
  // again before the text is drawn.
  std::string SaveEncode() const;
  // Replaces the characters by those of a save form ("" leaves none). "" or
  // "整合性のないセーブファイルです" for a record that does not fit the text; the characters
  // then stay as they were.
  std::string SaveDecode(std::string_view saved);
};
