#include "screen/LpAnimation.h"

#include <cstdint>

#include "app/Globals.h"
#include "app/Random.h"

namespace {

// A number from 0 to 99; without the shared generator only a certain start (100) succeeds.
int32_t Chance() { return Globals::Rndm ? Globals::Rndm->LessThan(100) : 99; }

}  // namespace

void LpAnimation::NextValue() {
  CountLast = Idx;
  if (Steps == 0 && Chance() < NextRate && EnaVoice == VoiceSync) Steps = 1;
  // Worked out wide, so that no frame a step starts from overflows.
  int64_t next = int64_t(Idx) + Steps;
  if (next > iMx) {
    if (!Reverse) return EndCycle();
    next = int64_t(iMx) - 1;
    Steps = -1;
  }
  // Checked after the turn as well: turning at frame 0 lands below it, and a frame below 0
  // would show nothing.
  if (next < 0 && Steps == -1) return EndCycle();
  Idx = int32_t(next);
}

void LpAnimation::EndCycle() {
  Ena = Looping;
  Idx = 0;
  Steps = 0;
}

void LpAnimation::StartLipSync(bool on) {
  if (!VoiceSync) return;
  EnaVoice = on;
  if (on) Steps = 1;
}
