#pragma once

#include <cstdint>
#include <memory>

#include "files/AudioFile.h"

// One of the main window's four hidden players through which the audio tracks sound; track i
// plays through player i. The audio manager attaches a track's sound to it and drives it.
//
// No audio output device is joined yet, so nothing plays the samples and nothing reports
// where a sound stands or that it has ended. The player therefore keeps the state the manager
// gave it: a sound that was started is playing until it is stopped, and its position stays
// where it was put. Waits on a track end when the track is stopped (by the scenario, a fade
// or the player's click), never by the sound running out. The output device, when it comes,
// moves Position and clears IsPlaying at the end of a sound that does not loop.
class SuparMovPlayer {
 public:
  std::shared_ptr<AudioFile> Movie;  // the attached sound; none until one is attached
  bool IsPlaying = false;            // from Play to Stop
  bool Looping = false;
  int32_t Volume = 0;    // 0 silent; 254 is full volume at full gain
  double Position = 0;   // seconds from the sound's start

  // Starts or resumes playback from Position.
  void Play() { IsPlaying = true; }
  // Stops playback where it stands.
  void Stop() { IsPlaying = false; }
};
