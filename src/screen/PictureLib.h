#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lib/MemoryBlock.h"
#include "platform/Color.h"
#include "platform/Picture.h"

// The picture routines that saves, packaging and the layers share: the scaled copy of
// thumbnails and previews, the thumbnail's pixel block and back, the lightening of JPEG
// resources, the composite of a frame with opacity, the grey of a level and the memory a
// layer's frames take. A null picture stands for "no picture".
namespace PictureLib {

// A copy of pic scaled down to fit within w x h keeping its proportions, never enlarged, drawn
// over black (transparent parts show it); its size is the scaled one, not w x h. Null when pic
// is null, w or h is below 1, or a side would shrink to 0.
platform::Picture PictResize(const platform::Picture& pic, int32_t w, int32_t h);

// The thumbnail's pixel block of pic: width x height x 4 bytes, column by column, the pixel
// (x, y) at offset (x x height + y) x 4 as a colour record (bytes B, G, R, 0). The mask is not
// kept; a translucent pixel is stored as it shows over black. None for a null picture.
MemoryBlock PToM(const platform::Picture& pic);

// The opaque w x h picture of a pixel block made by PToM. Null when w or h is below 1 or the
// block holds fewer than w x h x 4 bytes: a short block is never read past its end.
platform::Picture MtoP(const MemoryBlock& block, int32_t w, int32_t h);

// The JPEG data without application segments 1 to 15, comments and 0xFFFF segments, except an
// Adobe segment (APP14 "Adobe"), which tells how the colours are stored; every other segment,
// and everything from the start of scan on, unchanged. "" when the data is not a
// JPEG stream that can be walked to its end (a word below 0xFF00 where a marker should be, a
// marker or segment cut off by the end of the data) or when the result would be 16 bytes or
// shorter; the packager then keeps the file as it is.
std::string JpgClean(std::string_view data);

// A copy of raw, drawn over white, whose mask is the grey mask (null for none) lightened toward
// white by opacity / 255 (0 opaque to 255 invisible, clamped): a level v becomes
// v + (255 - v) x opacity / 255; without a mask every level is the opacity, and opacity 0
// leaves no mask at all. Null when raw is null or the copy cannot be made. The copy of an
// opaque picture without mask shares its pixels until either is changed.
platform::Picture PictOpacity(int32_t opacity, const platform::Picture& raw,
                              const platform::Picture& mask);

// The grey of level n: red = green = blue = n, n clamped to 0..255.
platform::Color GrayCol(int32_t n);

// The named picture resource through the file manager (Globals::DSK); null when it cannot be
// opened, with the reason in FileLib::LastErrorCode (1 when there is no file manager).
platform::Picture OpenPct(std::string_view name);
// The file the named picture resource stands for (FileMgr::ResourceIdentity); "" when it
// stands for none or there is no file manager.
std::string ResourceIdentity(std::string_view name);
// The text of a picture resource that could not be opened: "画像 " + name + " が開けません(" +
// FileLib::LastErrorCode in decimal + ")".
std::string ErrOpenPct(std::string_view name);

}  // namespace PictureLib
