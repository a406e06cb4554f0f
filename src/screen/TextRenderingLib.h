#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/CSStext.h"
#include "screen/TextSequence.h"

// Making styles and filling laid-out text. The scenario's text decoder changes a sequence's
// running size and colour (TmpSize, TmpColor) between appends; the layout and the drawing of
// the characters come with the compositor.
namespace TextRenderingLib {

// Gives every field its default: size 24, drop shadow, horizontal, line height 36, spacing 0,
// white on black shadow, start-aligned, bottom across the line, no padding, normal breaks.
void CSSInitialize(CSStext& style);
// An independent copy of every field.
CSStext CSSNewCopyFrom(const CSStext& style);

// An empty sequence measured with `fontName`, running in the style's size and colour.
TextSequence TSeqNew(const CSStext& style, std::string_view fontName);
// Appends one character per code point of the text, "/" as a line break, in the sequence's
// running size and colour and the style's shadow colour and drawing style.
void TSeqApd(TextSequence& seq, const CSStext& style, std::string_view text);
// Appends "base:ruby" (a third ":" and what follows are ignored; no ":" means no ruby): the
// base as by TSeqApd, its first character carrying the ruby and the base's length in
// characters. An empty base appends nothing and drops the ruby.
void TSeqApdRb(TextSequence& seq, const CSStext& style, std::string_view text);
// Starts a new page: no characters, layout state and indents 0. The running size, colours
// and font stay, so text after a page break goes on as it was set.
void TSeqClear(TextSequence& seq);
// Hands the running size and colours on, between the speaker's name and the body.
void TSeqCpyTmp(TextSequence& dst, const TextSequence& src);
// The index of the last character; -1 when there is none or no sequence.
int32_t TSeqGetLen(const TextSequence* seq);
// The characters without line breaks or other control characters and without ruby; "" for
// no sequence.
std::string TSeqGetRawTxt(const TextSequence* seq);

}  // namespace TextRenderingLib
