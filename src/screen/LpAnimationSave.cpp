// The animation's state record in a save and its description for the development window.

#include "screen/LpAnimation.h"

#include "files/RecordFields.h"
#include "lib/KernelLib.h"

namespace {

// Bytes 0 and 1 are never written. Idx, Steps, CountLast and LastSec are kept by the layer
// record (LayerMotion).
template <class Anim> void AnimationFields(Anim& a, RecordFields& r) {
  r.Number(2, LpAnimation::kStepTimeRange, a.fTime);
  r.Boolean(4, a.Looping);
  r.Number(5, LpAnimation::kLastFrameRange, a.iMx);
  r.UInt16(7, a.NextRate);
  r.Boolean(9, a.Reverse);
  r.Boolean(10, a.Ena);
  r.Boolean(11, a.EnaVoice);
  r.Boolean(12, a.VoiceSync);
}

}  // namespace

std::string LpAnimation::StEncode() const {
  return RecordFields::Encode(*this, kRecordSize, AnimationFields<const LpAnimation>);
}

void LpAnimation::StDecode(std::string_view record) {
  RecordFields::Decode(*this, record, kRecordSize, AnimationFields<LpAnimation>);
}

std::string LpAnimation::Profile() const {
  return "Anim = " + KernelLib::BtoS(Ena) + "\n" + "A.Frame = " + std::to_string(Idx) + "\n" +
         "A.ft = " + std::to_string(fTime) + "\n" + "A.Looping = " + KernelLib::BtoS(Looping) +
         "\n" + "A.Rate = " + std::to_string(NextRate) + "\n" +
         "A.Reverse = " + KernelLib::BtoS(Reverse) + "\n" +
         "A.VSync = " + KernelLib::BtoS(VoiceSync) + "\n";
}
