#pragma once

#include <cstdint>
#include <string_view>

#include "screen/CSStext.h"
#include "screen/TextSequence.h"

// Laying out a sequence's characters in a text box: horizontal lines from top to bottom or
// vertical columns from right to left, broken at line breaks and when the box is full, with
// the characters of a hang set allowed to stand beyond the end of a line rather than open the
// next one; every finished line is aligned along and across itself. The drawing then puts
// each character at the box's top left plus its DrawX and DrawY: in horizontal text the left
// edge and the baseline, in vertical text the left edge within the column and the bottom of
// the cell. The sequence carries the pen state (LineWidth, PtrX, PtrY, LineHeightMax,
// LineFeeded) that the message window's cursor reads afterwards.
//
// Lines measure their font's ascent through FontsLib, which must be open (InitFontsLib);
// closed, every ascent is 0. Arithmetic is on 32-bit integers that wrap as the original's did;
// divisions drop the fraction (toward zero).
namespace TextRenderingLib {

// Lays out every character of the sequence in a box of width x height. `hangSet` holds the
// characters that must not begin a line (PrText::Wrap): a character followed by one of them
// ends its line only when it overflows the line itself. Vertical text (style.Dir == 1) also
// receives the vertical glyph adjustments of tVerticalJP (screen/VerticalJP.h).
void TSeqCalcPos(TextSequence& seq, const CSStext& style, std::string_view hangSet,
                 int32_t width, int32_t height);
// Ends the current line (characters st to i): aligns it, moves PtrY to the next line by the
// larger of the line's height and the style's line height, and starts the next line at i + 1
// at IndentX with the style's size as its height.
void tCalcPosCR(TextSequence& seq, const CSStext& style, int32_t& st, int32_t i);
// Aligns characters first to last (clipped to the sequence) as one line: along the line by
// AlignH against the pen PtrX, across it by AlignV within LineHeightMax, which it raises to
// the style's line height; horizontal lines also drop to their baseline, measured with the
// ascent of DrawFont at the line's height.
void tCalcPosAlign(TextSequence& seq, const CSStext& style, int32_t first, int32_t last);

}  // namespace TextRenderingLib
