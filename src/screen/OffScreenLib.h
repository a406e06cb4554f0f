#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Color.h"
#include "platform/Picture.h"
#include "screen/PictureEx.h"

// Making frames, rebuilding their composites and saving their source texts.
namespace OffScreenLib {

// A frame from an opened picture of the named resource; with a mask, the left half (width / 2,
// truncated) is the picture and the same width from there on the mask, a last odd column
// belonging to neither. Transparent parts of pic come out over white. No composite yet. None
// when a picture cannot be made (also when pic is null or a half would be empty).
std::optional<PictureEx> EPLoad(const platform::Picture& pic, std::string_view name, bool withMask);
// A black w by h frame, "f:000000"; with a mask, a uniform one of the grey level (0..255,
// clamped). No composite yet. None when a picture cannot be made.
std::optional<PictureEx> EPRect(int w, int h, bool withMask, int grey);
// Replaces pRaw by a plain picture of the colour and the same size, "f:" + RRGGBB, and rebuilds
// the composite for the opacity. False, with the frame unchanged, when the picture cannot be
// made.
bool EPFill(PictureEx& frame, platform::Color colour, int opacity);
// Rebuilds pAll for the opacity, 0 (opaque) to 255 (invisible), clamped: none at opacity 0
// without a mask, else a copy of pRaw whose mask is pAch (or black) with the opacity folded in.
// When the copy cannot be made the frame is left without composite.
void EPRefresh(PictureEx& frame, int opacity);
// The memory of the frames' pictures, masks and composites: 4 bytes a pixel.
int64_t GetImgSeqMem(std::span<const PictureEx> frames);

// The source texts of all frames as one text: each frame's fRaw and fAch, all separated by
// the character 30; "" for no frames.
std::string EPListForm(std::span<const PictureEx> frames);
// What a saved list asks for, pair by pair: "f:" fills frame 0 with the colour of the
// hexadecimal digits after the ":"; "m:" and "n:" load frame i - 1 from the name up to the next
// ":"; anything else loads frame i - 1 from the whole field. The second field of a pair and a
// last odd field are not read.
std::vector<PictureEx::Source> EPReadList(std::string_view list);

}  // namespace OffScreenLib
