#include "screen/LpIcon.h"

#include "screen/BraskPlugWrapper.h"
#include "screen/PictureLib.h"

using platform::Picture;

namespace {

constexpr platform::Color kBlack{0, 0, 0};

// The w by h block at (x, 0) of the picture drawn over black; null when it cannot be made.
Picture OnBlack(const Picture& picture, int x, int w, int h) {
  Picture out = BraskPlugWrapper::BPNew(w, h, kBlack);
  BraskPlugWrapper::BPDraw(out, picture, 0, 0, w, h, x, 0);
  return out;
}

}  // namespace

std::string LpIcon::Load(std::string_view name) {
  mNil();
  const Picture picture = PictureLib::OpenPct(name);
  if (picture.IsNull()) return PictureLib::ErrOpenPct(name);
  const int h = picture.Height();
  const int w = Trsp ? picture.Width() / 2 : picture.Width();
  Img = OnBlack(picture, 0, w, h);
  if (Trsp && !Img.IsNull()) {
    Mask = OnBlack(picture, w, w, h);
    BraskPlugWrapper::BPSetMask(Img, Mask);
  }
  // A sheet too narrow to halve gives no picture to draw: reported as memory, like every
  // picture that cannot be made.
  const std::string error =
      BraskPlugWrapper::BPCheck(Trsp ? Mask : Img, "Icon.Load:" + std::string(name));
  if (!error.empty()) {
    mNil();
    return error;
  }
  File = std::string(name);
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
