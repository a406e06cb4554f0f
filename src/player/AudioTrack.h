#pragma once

#include <cstdint>
#include <memory>

#include "files/AudioFile.h"

// One of the four audio tracks: the player's preferences for it and the scenario's settings.
struct AudioTrack {
  bool fPlay = false;  // started again when a save is restored
  bool cLoop = false;
  bool cMute = false;
  int32_t cFader = 100;  // the player's volume, 0-100
  int32_t cFOut = 0;     // fade-out steps of a stop that names none
  int32_t fGain = 100;   // the scenario's volume in percent
  int32_t cFIn = 0;      // fade-in steps of a start
  std::shared_ptr<AudioFile> Snd;
};
