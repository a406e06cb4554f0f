#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "files/AudioFile.h"
#include "lib/MemoryBlock.h"

// One of the four audio tracks: the player's preferences for it, the scenario's settings, the
// loaded sound and the state of its fade. A new record is all zero; the audio manager gives
// each track its defaults and sets the gain to 100 whenever it empties the track.
struct AudioTrack {
  // Fade states of aEna.
  static constexpr int32_t kNoFade = 0;
  static constexpr int32_t kFadeIn = 1;
  static constexpr int32_t kFadeOut = 2;
  // The record's fixed part before the sound's name.
  static constexpr size_t kRecordHead = 24;

  bool fPlay = false;  // started again when a save is restored
  bool cLoop = false;
  bool cMute = false;
  int32_t cFader = 0;    // the player's volume, 0-100
  int32_t aEna = kNoFade;
  double aLast = 0;      // App::Time of the fade's last step
  int32_t aCnt = 0;      // fade steps done
  int32_t aMax = 0;      // fade steps of the running fade
  int32_t cFOut = 0;     // fade-out steps of a stop that names none
  int32_t fGain = 0;     // the scenario's volume in percent
  int32_t cFIn = 0;      // fade-in steps of a start
  // The loaded sound; an empty record (no file, empty path) while nothing is loaded.
  std::shared_ptr<AudioFile> Snd = std::make_shared<AudioFile>();

  // The loaded sound's name; "" for none.
  std::string SoundName() const { return Snd ? Snd->path : std::string(); }

  // Cancels a running fade; the player's volume stays where the fade left it.
  void ResetFade() {
    aEna = kNoFade;
    aLast = 0;
    aCnt = 0;
    aMax = 0;
  }

  // The track's save record in the save container (its total length in the first 4 bytes):
  // the settings, the restart mark and the sound's name; never the fade or the position.
  std::string SaveEncode() const;
  // Sets the fields from a container made by SaveEncode; only the name is set, nothing is
  // opened. "" or the error text, leaving the record as it was.
  std::string SaveDecode(std::string_view container);
  // Whether SaveDecode would take the container.
  static bool RecordIsWhole(std::string_view container);
  // The sound's name that SaveDecode would take from the container; "" for none or a
  // container it would not take.
  static std::string SavedPath(std::string_view container);
  // Closes the sound file, so that a temporary copy of it may go.
  void Destructor();
  // The track's settings and state for the development window.
  std::string Profile() const;

 private:
  // The name in an unwrapped record.
  static std::string PathOf(const MemoryBlock& record);
};
