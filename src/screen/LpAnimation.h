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

  // The voice starts (a cycle starts at the next step) or ends; only for an animation that
  // follows the voice.
  void StartLipSync(bool on) {
    if (!VoiceSync) return;
    EnaVoice = on;
    if (on) Steps = 1;
  }
};
