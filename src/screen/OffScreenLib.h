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
// the composite. False, with the frame unchanged, when the picture cannot be made.
bool EPFill(PictureEx& frame, platform::Color colour);
// Rebuilds pAll: none without a mask, else pRaw (sharing its pixels when it is opaque) whose
// mask is pAch. It holds no opacity: whoever draws the frame folds that in (Picture::Draw),
// which gives exactly the pixels of a composite with the opacity folded into its mask. When
// the composite cannot be made the frame is left without one.
void EPRefresh(PictureEx& frame);
// The memory of the frames' pictures and masks, 4 bytes a pixel, and of the composites: a
// byte a pixel for the mask, and 4 more only when their pixels are not pRaw's.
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
