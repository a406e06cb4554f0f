#pragma once

#include <cstdint>
#include <string_view>

#include "platform/Color.h"
#include "platform/TextPainter.h"
#include "screen/StyledChar.h"

// Drawing laid-out characters one by one: message text, layer texts and button labels. Each
// character stands at the text box's top left plus its DrawX and DrawY (the left end of its
// baseline, as the layout of TextLayout.h gives it), with a drop shadow or an outline behind
// it when its style asks for one, and with its ruby above a horizontal line or to the right
// of a vertical one. Glyphs that vertical text shifts or turns (VerticalJP.h) are drawn as
// text shapes: centred on their point plus their offsets and turned by their rotation.
//
// The painter g comes with its font chosen by the caller; the routines set its text size and
// pen colour, and a shape's font and fill colour, and leave them so. Line breaks draw nothing.
// `dir` is 1 for vertical text and means horizontal otherwise. Divisions drop the fraction
// (toward zero); sums wrap to 32 bits as the layout's do.
namespace TextRenderingLib {

// The normal look: the glyph in tColor, its shadow or outline and its ruby's in tShadow.
void DrawStrTo(platform::TextPainter& g, StyledChar& c, int32_t dir, int32_t x, int32_t y);
// A pushed selection button: DrawStrTo with tColor and tShadow exchanged everywhere.
void DrawStrInverse(platform::TextPainter& g, StyledChar& c, int32_t dir, int32_t x, int32_t y);
// A disabled selection button: glyph and ruby once each in `disabled` (the screen settings'
// SelDisabled), without shadow, outline or vertical adjustment of the ruby.
void DrawStrDisabled(platform::TextPainter& g, StyledChar& c, int32_t dir, int32_t x, int32_t y,
                     platform::Color disabled);

// The text at (x, y) in g's font and size: first its edge in `edge` (style 1: one copy one
// pixel right and down; style 2: six copies, the three above and the three below, none shifted
// only sideways), then the text itself in `glyph`. Other styles have no edge.
void DrStrPrim(platform::TextPainter& g, int32_t style, platform::Color edge, platform::Color glyph,
               std::string_view text, int32_t x, int32_t y);
// The same for the shape c at (x, y) with c's own style, font, size, offsets and rotation; c's
// fill colour is left at `glyph`.
void DrO2D(platform::TextPainter& g, StyledChar& c, platform::Color edge, platform::Color glyph,
           int32_t x, int32_t y);

}  // namespace TextRenderingLib
