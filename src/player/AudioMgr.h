#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "player/AudioTrack.h"

// The four audio tracks: 0 music, 1 sound effects, 2 other sounds (and the interface's),
// 3 voice. Playback joins them with the audio output; until then no track holds a player.
class AudioMgr {
 public:
  AudioMgr();

  std::array<AudioTrack, 4> Tr;

  // The play position of track t in milliseconds; 0 while it holds no player.
  int32_t GetPosition(int32_t t) const;

  // -- Seam for the saves: starts track t from its sound. Playback connects it when the tracks
  // join the audio output; unset, no sound starts. --
  std::function<void(int32_t t)> Play;
};
