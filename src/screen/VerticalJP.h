#pragma once

#include <string_view>

#include "screen/StyledChar.h"

namespace TextRenderingLib {

// Fixes one character for vertical text, by its first code point:
// - small kana move to the upper right of their cell (IsO2D; X = round(size x 0.6),
//   Y = -(size x 0.1), not made whole);
// - "、。，．" move likewise (X = round(size x 1.1), Y = -round(size x 0.5));
// - "ー…‥〜～−－" turn by 270 degrees (Rotation 4.712389, X = round(size x 0.85),
//   Y = -round(size x 0.45)), "；：" by 90 (1.570796, round(size x 0.1), -round(size x 0.4));
// - "—（）｛｝〔〕【】《》〈〉「」『』" become their vertical presentation forms and stay plain
//   text;
// - anything else (kanji, the other kana, ASCII, "・") is left alone.
// Offsets and rotation are set, not added, and the vertical forms are in no table, so a second
// run changes nothing; DrawX and DrawY never change. The layout runs it on every character of
// vertical text, the drawing on every ruby character beside vertical text.
void tVerticalJP(StyledChar& c);

// Whether the text begins with one of the small kana that vertical text moves.
bool IsSmallKana(std::string_view text);

}  // namespace TextRenderingLib
