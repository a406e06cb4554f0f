/*
 * Picture helpers that pass their work to the platform layer by two routes: the Put forms copy
 * through PutVKPicture, the Draw forms through the picture's own Draw, which also takes an
 * opacity. The short forms pass the whole source, from its corner 0, 0, to the long ones.
 */
#include "screen/BraskPlugWrapper.h"

namespace BraskPlugWrapper {

using platform::Picture;

// The renderer switch of new pictures has no counterpart here: there is a single renderer.
Picture BPNew(int w, int h, platform::Color colour) { return platform::NewVKPicture(w, h, colour); }

Picture BPConv(const Picture& pic) {
  // The white ground is filled first and the source drawn over it, so the result is a new picture
  // of equal size.
  Picture copy = Picture::Create(pic.Width(), pic.Height(), {255, 255, 255});
  BPDraw(copy, pic, 0, 0);
  return copy;
}

void BPPut(Picture& target, const Picture& source, int x, int y) {
  BPPut(target, source, x, y, source.Width(), source.Height(), 0, 0);
}

void BPDraw(Picture& target, const Picture& source, int x, int y) {
  BPDraw(target, source, x, y, source.Width(), source.Height(), 0, 0);
}

void BPPut(Picture& target, const Picture& source, int x1, int y1, int w, int h, int x2, int y2) {
  platform::PutVKPicture(target, source, x1, y1, w, h, x2, y2);
}

void BPDraw(Picture& target, const Picture& source, int x1, int y1, int w, int h, int x2, int y2,
            int opacity) {
  target.Draw(source, x1, y1, w, h, x2, y2, opacity);
}

Picture BPCut(const Picture& pic, int x, int y, int w, int h, platform::Color under) {
  Picture out = BPNew(w, h, under);
  // x, y is the corner within the source: a cut at 10, 20 lands at 0, 0 of the new picture.
  BPDraw(out, pic, 0, 0, w, h, x, y);
  return out;
}

void BPSetMask(Picture& target, const Picture& mask) { platform::SetMaskVKPicture(target, mask); }

std::string BPCheck(const Picture& made, std::string_view place) {
  if (!made.IsNull()) return "";
  return "画像メモリ確保失敗(" + std::string(place) + ")";
}

}  // namespace BraskPlugWrapper
