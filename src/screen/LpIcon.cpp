#include "screen/LpIcon.h"

#include "screen/BraskPlugWrapper.h"
#include "screen/PictureLib.h"

using platform::Picture;

namespace {

constexpr platform::Color kBlack{0, 0, 0};

// The w by h block at (x, 0) of the picture over black; null when it cannot be made.
Picture Half(const Picture& pic, int x, int w, int h) {
  Picture out = BraskPlugWrapper::BPNew(w, h, kBlack);
  BraskPlugWrapper::BPDraw(out, pic, 0, 0, w, h, x, 0);
  return out;
}

}  // namespace

std::string LpIcon::Load(std::string_view name) {
  mNil();
  const Picture pic = PictureLib::OpenPct(name);
  if (pic.IsNull()) return PictureLib::ErrOpenPct(name);
  const int w = Trsp ? pic.Width() / 2 : pic.Width();
  const int h = pic.Height();
  Picture img = Half(pic, 0, w, h);
  const std::string place = "Icon.Load:" + std::string(name);
  if (img.IsNull()) return BraskPlugWrapper::BPCheck(img, place);
  if (Trsp) {
    Picture mask = Half(pic, w, w, h);
    if (mask.IsNull()) return BraskPlugWrapper::BPCheck(mask, place);
    BraskPlugWrapper::BPSetMask(img, mask);
    Mask = std::move(mask);
  }
  Img = std::move(img);
  File = name;
  return "";
}

void LpIcon::mNil() {
  Img = {};
  Mask = {};
  File.clear();
}

void LpIcon::Clear() {
  mNil();
  Left = 0;
  Top = 0;
  Trsp = false;
}
