// A message window's clearing, its description for the development window and its record
// in a save.

#include "screen/ObjTxtLayer.h"

#include <cstddef>

#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/EncodingLib.h"
#include "lib/KernelLib.h"
#include "lib/TextEncodingLib.h"

namespace {

// The fixed part of the window record; the frame's source text and the icon's name follow
// it, their byte lengths stored in the fixed part.
constexpr size_t kWindowFixed = 32;
constexpr size_t kWindowFrameNameLength = 28;
constexpr size_t kWindowIconNameLength = 30;
constexpr RecordFields::Range kBorderWidthRange = RecordFields::kUInt16Range;
constexpr RecordFields::Range kPlaceRange = RecordFields::kInt16Range;

template <class Window> void WindowFields(Window& w, RecordFields& r) {
  r.Color(0, w.EzBGColor);
  r.Color(4, w.EzBGTrans);
  r.Color(8, w.EzBorderColor);
  r.Number(12, kBorderWidthRange, w.EzBorderWidth);
  r.Number(14, kPlaceRange, w.Left);
  r.Number(16, kPlaceRange, w.Top);
  r.UInt16(18, w.Ico.Trsp);
  r.Boolean(21, w.Vis);
  r.Boolean(22, w.VisTxt);
  r.UInt8(23, w.Opacity);
  r.Number(24, kPlaceRange, w.Ico.Left);
  r.Number(26, kPlaceRange, w.Ico.Top);
}

// The unwrapped record; empty when the container fails or its names run past its end, or
// when its drawn frame is one the program never makes: refused before a load lets go of the
// scene, rather than found when the frame cannot be made.
MemoryBlock WindowPayload(std::string_view record) {
  MemoryBlock payload = RecordFields::Payload(record, kWindowFixed);
  if (!payload) return {};
  const size_t frameName = payload.UInt16Value(kWindowFrameNameLength);
  const size_t names = frameName + payload.UInt16Value(kWindowIconNameLength);
  if (names > payload.Size() - kWindowFixed) return {};
  if (!ObjTxtLayer::FrameFits(payload.StringValue(kWindowFixed, frameName))) return {};
  return payload;
}

}  // namespace

int32_t ObjTxtLayer::KeptBorderWidth(int64_t v) { return kBorderWidthRange.Clamp(v); }

int32_t ObjTxtLayer::KeptPlace(int64_t v) { return kPlaceRange.Clamp(v); }

void ObjTxtLayer::mClear() {
  mCLS();
  Vis = false;
  Left = 0;
  Top = 0;
}

std::string ObjTxtLayer::FrameRecipe() const {
  return EzBGFile + '\x1f' + KernelLib::CtoS(EzBGColor) + KernelLib::CtoS(EzBGTrans) +
         KernelLib::CtoS(EzBorderColor) + '\x1f' + std::to_string(EzBorderWidth);
}

void ObjTxtLayer::mNewMade(const PictureEx& frame) {
  Vis = false;
  mCLS();
  Frame = frame;
  FrameMadeFrom = FrameRecipe();
}

std::string ObjTxtLayer::Profile() const {
  return "Left = " + std::to_string(Left) + "\n" + "Top = " + std::to_string(Top) + "\n" + "\n" +
         "Visible = " + KernelLib::BtoS(Vis) + "\n" + "Opacity = " + std::to_string(Opacity) +
         "\n";
}

std::string ObjTxtLayer::SaveEnc() const {
  MemoryBlock m = MemoryBlock::FromBytes(RecordFields::Encode(
      *this, kWindowFixed + EzBGFile.size() + Ico.File.size(), WindowFields<const ObjTxtLayer>));
  m.SetUInt16(kWindowFrameNameLength, uint16_t(EzBGFile.size()));
  m.SetUInt16(kWindowIconNameLength, uint16_t(Ico.File.size()));
  m.SetString(kWindowFixed, EzBGFile);
  m.SetString(kWindowFixed + EzBGFile.size(), Ico.File);
  return EncodingLib::EnSave(m);
}

bool ObjTxtLayer::SavedIsWhole(std::string_view record) { return bool(WindowPayload(record)); }

std::string ObjTxtLayer::SaveDec(std::string_view record) {
  const MemoryBlock payload = WindowPayload(record);
  if (!payload) return std::string(RecordBlock::kDamaged);
  RecordFields::Decode(*this, payload.Bytes(), kWindowFixed, WindowFields<ObjTxtLayer>);
  const size_t f = payload.UInt16Value(kWindowFrameNameLength);
  EzBGFile = TextEncodingLib::TecSetUTF8(payload.StringValue(kWindowFixed, f));
  Ico.File = TextEncodingLib::TecSetUTF8(
      payload.StringValue(kWindowFixed + f, payload.UInt16Value(kWindowIconNameLength)));
  return "";
}
