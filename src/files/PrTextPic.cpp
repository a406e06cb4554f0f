/*
 * Copies the message font's name and weight into a painter.
 */
#include "files/PrText.h"

void PrText::SetFontToPic(platform::TextPainter& graphics) const {
  graphics.TextFont = FontFace;
  graphics.Bold = FontBold;
}
