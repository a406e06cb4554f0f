#pragma once

#include <cstdint>

#include "platform/Picture.h"

// Pictures the screen draws itself rather than loading them from the game.
namespace GraphicsObject {

// The built-in click-wait cursor sheet for a font size s: 2s wide and 8s high, eight s by s
// frames stacked from the top, each row's left half the image (black, the glyph in white) and
// its right half the grey mask (white, the glyph in the frame's grey, once one pixel right and
// down as a shadow and once in place). The glyph is a downward triangle above the frame's
// baseline k x s - 2; frames 0 to 6 show it at the greys 102, 0, 17, 51, 85, 153 and 238, a
// fading blink, and frame 7 is empty. Null when the picture cannot be made (s below 1).
platform::Picture OffCursor(int32_t s);

// The back log's overlay for a w by h screen: grey 128 through a grey 160 mask whose every
// third row from the top (0, 3, 6, ...) is RGB(80, 80, 80), so that drawn over the game it
// darkens it with scan lines. Null when one of its two pictures cannot be made.
platform::Picture OffBackLog(int32_t w, int32_t h);

}  // namespace GraphicsObject
