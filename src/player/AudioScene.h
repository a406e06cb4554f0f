#pragma once

#include <array>
#include <cstdint>
#include <string>

// What the four tracks hold at one moment beyond their save records: the fade each runs and
// how far it went, the level its player sounds at and whether it plays the track's own sound.
// The game's own load and save screens take it as they open, so that a leave without a load
// gives the sound back as it stood. Sounds are named, not held: a file the scene lets go may
// go meanwhile.
struct AudioScene {
  struct Track {
    std::string sound;  // the track's sound by name; "" for none
    int32_t aEna = 0;   // the fade as AudioTrack keeps it
    double aLast = 0;
    int32_t aCnt = 0;
    int32_t aMax = 0;
    int32_t volume = 0;     // the player's volume
    bool looping = false;   // the player's looping
    bool sounding = false;  // the player plays the track's own sound
    bool muted = false;     // the player's mute of the track
    bool moved = false;     // a command changed the track since the screen opened
  };
  std::array<Track, 4> tracks;
  double at = 0;  // App::Time when it was taken
};
