// The scroll's state record in a save and its description for the development window.

#include "screen/LpScroll.h"

#include "files/RecordFields.h"
#include "lib/KernelLib.h"

namespace {

// Bytes 0 and 1 are never written. Idx and LastSec are kept by the layer record (LayerMotion);
// LastX, LastY and Reverse are not kept.
template <class Scroll> void ScrollFields(Scroll& s, RecordFields& r) {
  r.Number(2, LpScroll::kStepTimeRange, s.fTime);
  r.Boolean(4, s.Looping);
  r.Number(5, LpScroll::kStepsRange, s.iMx);
  r.Int16(7, s.OrgLeft);
  r.Int16(9, s.OrgTop);
  r.Boolean(11, s.Ena);
  r.Number(12, LpScroll::kStepSizeRange, s.ScrX);
  r.Number(14, LpScroll::kStepSizeRange, s.ScrY);
}

}  // namespace

std::string LpScroll::StEncode() const {
  return RecordFields::Encode(*this, kRecordSize, ScrollFields<const LpScroll>);
}

void LpScroll::StDecode(std::string_view record) {
  RecordFields::Decode(*this, record, kRecordSize, ScrollFields<LpScroll>);
}

std::string LpScroll::Profile() const {
  return "Scroll = " + KernelLib::BtoS(Ena) + "\n" + "S.Frame = " + std::to_string(Idx) + "\n" +
         "S.ft = " + std::to_string(fTime) + "\n" + "S.Looping = " + KernelLib::BtoS(Looping) +
         "\n" + "S.X = " + std::to_string(ScrX) + "\n" + "S.Y = " + std::to_string(ScrY) + "\n" +
         "S.MaxFrame = " + std::to_string(iMx) + "\n";
}
