#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Picture.h"

// The one way the screen code makes pictures and copies blocks between them: the picture
// plug-in's operations with the conventions fixed once (destination first, the whole source
// by default). A null picture stands for "no picture". Blocks are clipped to both pictures:
// nothing is drawn outside the target and nothing is read outside the source.
namespace BraskPlugWrapper {

// A w by h picture filled with the colour, without mask; null when a side is below 1 or the
// memory cannot be had.
platform::Picture BPNew(int w, int h, platform::Color colour);
// A new picture of pic's size, white, with pic drawn into it at (0, 0) through pic's mask; no
// mask of its own. Null when pic is null or the new picture cannot be made.
platform::Picture BPConv(const platform::Picture& pic);
// The whole source onto the target with its top left corner at (x, y), ignoring the source's
// mask.
void BPPut(platform::Picture& target, const platform::Picture& source, int x, int y);
// The same through the source's mask.
void BPDraw(platform::Picture& target, const platform::Picture& source, int x, int y);
// The w by h block at (x2, y2) of the source onto the target at (x1, y1), ignoring the mask.
void BPPut(platform::Picture& target, const platform::Picture& source, int x1, int y1, int w, int h,
           int x2, int y2);
// The same block through the source's mask, with the opacity (0 opaque to 255 invisible) folded
// into it as Picture::Draw folds it.
void BPDraw(platform::Picture& target, const platform::Picture& source, int x1, int y1, int w,
            int h, int x2, int y2, int opacity = 0);
// The w by h block at (x, y) of pic drawn through its alpha and mask onto a new picture of the
// colour, so that its transparent parts come out in that colour; null when it cannot be made.
// How a picture is cut into its image and mask halves.
platform::Picture BPCut(const platform::Picture& pic, int x, int y, int w, int h,
                        platform::Color under);
// The grey picture becomes the target's mask (black opaque, white transparent); the target
// keeps it after the mask picture is let go.
void BPSetMask(platform::Picture& target, const platform::Picture& mask);

// "" for a picture that was made; for a null one the error text of a picture that could not be
// made while building `place`: "画像メモリ確保失敗(" + place + ")".
std::string BPCheck(const platform::Picture& made, std::string_view place);

}  // namespace BraskPlugWrapper
