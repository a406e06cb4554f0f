#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "files/AudioFile.h"

namespace platform {
class SoundChannel;
}

// One of the main window's four hidden players through which the audio tracks sound; track i
// plays through player i. The audio manager attaches a track's sound to it and drives it; the
// sound goes to the program's mixer. IsPlaying follows the player's own start and stop: it
// turns false by itself when a sound that does not loop has played to its end, or when its
// file could not be decoded any further (LastError then says why; the game goes on). A player
// whose sound got no channel in the mixer never plays.
//
// Without a sound output nothing takes the mix, so nothing would ever reach a sound's end:
// the players then keep their sounds' time on the game clock, and a sound that does not loop
// ends after its decoded length, so that the game waits for it exactly as long as with sound.
//
// A sound that has played to its end starts again from its beginning when it is played again;
// a paused one goes on where it stopped. Every start of a track comes through Play, so this
// holds for every command that plays a track, whatever it loaded before.
class SuparMovPlayer {
 public:
  SuparMovPlayer() = default;
  // Whether the program runs without sound output (no device opened); players keep time
  // on the game clock while it is so.
  static void SetUnheard(bool unheard);
  static bool Unheard();
  ~SuparMovPlayer();
  SuparMovPlayer(const SuparMovPlayer&) = delete;
  SuparMovPlayer& operator=(const SuparMovPlayer&) = delete;

  // Whether the file holds a sound that a player can decode.
  static bool Readable(const AudioFile& file);

  // The attached sound; none until one is attached.
  const std::shared_ptr<AudioFile>& Movie() const { return movie_; }
  // Attaches a sound (none detaches), stopped at its start. A file the mixer cannot read is
  // attached all the same and stays silent, with LastError telling why.
  void SetMovie(const std::shared_ptr<AudioFile>& movie);

  bool IsPlaying = false;  // from Play to Stop, or to the end of a sound that does not loop
  std::string LastError;   // why the attached sound stopped or never sounded; "" when sound

  // Starts or resumes playback from the current position, or from the beginning when the
  // sound stands at its end.
  void Play();
  // Stops playback where it stands.
  void Stop();
  void SetLooping(bool looping);
  bool Looping() const { return looping_; }
  // 0 silent; 254 is full volume at full gain.
  void SetVolume(int32_t volume);
  int32_t Volume() const { return volume_; }
  // Seconds from the sound's start.
  double Position() const;
  // Puts the sound back to its start; the next Play starts there.
  void Rewind();
  // Catches up with the game clock without sound output: a sound that does not loop and has
  // sounded its whole length stops there. Nothing to do while an output takes the mix.
  void KeepTime();

 private:
  void Release();
  // Seconds sounded on the game clock, kept within the sound's length.
  double ClockPosition() const;
  // The sound's length as its decoder delivers it, in seconds; measured once.
  double Length() const;

  // The sound ran out by itself (at its end, or cut short by its file) and was not started,
  // rewound or replaced since.
  bool ranOut_ = false;
  std::shared_ptr<AudioFile> movie_;
  std::shared_ptr<platform::SoundChannel> channel_;
  uint64_t serial_ = 0;  // of the last start: an end event of an older one is stale
  bool looping_ = false;
  int32_t volume_ = 0;
  double position_ = 0;  // where a player without channel, or without output, stood last
  double since_ = 0;     // App::Time when a player without output last started
  mutable double length_ = -1;  // seconds; below 0 until measured
};
