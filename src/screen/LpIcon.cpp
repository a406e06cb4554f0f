/*
 * Splits a picture into image and mask, then draws it at an offset. Load empties the icon first
 * and fills the members only after its checks pass, so after a failed load Draw finds a null Img
 * and does nothing.
 */
#include "screen/LpIcon.h"

#include "lib/Int32.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/PictureLib.h"

using platform::Picture;

namespace {

constexpr platform::Color kBlack{0, 0, 0};

}  // namespace

std::string LpIcon::Load(std::string_view name) {
  mNil();
  const Picture pic = PictureLib::OpenPct(name);
  if (pic.IsNull()) return PictureLib::ErrOpenPct(name);
  // Halving rounds down: a sheet 65 wide gives w = 32, image columns 0 to 31, mask 32 to 63, the
  // last left out.
  const int w = Trsp ? pic.Width() / 2 : pic.Width();
  const int h = pic.Height();
  Picture img = BraskPlugWrapper::BPCut(pic, 0, 0, w, h, kBlack);
  const std::string place = "Icon.Load:" + std::string(name);
  if (img.IsNull()) return BraskPlugWrapper::BPCheck(img, place);
  if (Trsp) {
    Picture mask = BraskPlugWrapper::BPCut(pic, w, 0, w, h, kBlack);
    if (mask.IsNull()) return BraskPlugWrapper::BPCheck(mask, place);
    // The mask must be attached before img is moved into Img.
    BraskPlugWrapper::BPSetMask(img, mask);
    Mask = std::move(mask);
  }
  Img = std::move(img);
  File = name;
  return "";
}

void LpIcon::Draw(Picture& target, int32_t x, int32_t y) const {
  if (Img.IsNull()) return;
  // Offsets wrap as the scenario's integers do.
  x = Int32::Add(x, Left);
  y = Int32::Add(y, Top);
  if (Trsp) {
    BraskPlugWrapper::BPDraw(target, Img, x, y);
  } else {
    BraskPlugWrapper::BPPut(target, Img, x, y);
  }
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
