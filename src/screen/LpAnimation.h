#pragma once

#include <cstdint>

#include "screen/SuperAnime.h"

// A layer's frame animation, which may also start its cycles at random or with the voice.
class LpAnimation : public SuperAnime {
 public:
  int32_t NextRate = 0;   // chance in percent per step that an idle animation starts a cycle
  bool EnaVoice = false;  // the voice is playing
  bool VoiceSync = false; // cycles start only while the voice plays
  int32_t CountLast = -1; // the frame of the previous step
  int32_t Steps = 0;      // 1 forward, -1 backward, 0 idle

  // One step after the frame Idx was shown: an idle animation may start a cycle (by chance,
  // and only while the voice plays when it follows the voice), then Idx moves on; past the
  // last frame a reversing cycle turns, any other ends, and so does a cycle back below frame 0.
  // At the end of a cycle the animation stays enabled only when it loops.
  void NextValue();
  // Lip sync on or off; only an animation that follows the voice reacts, and switching it on
  // starts a forward cycle at the next step.
  void StartLipSync(bool on);

 private:
  void EndCycle();
};
