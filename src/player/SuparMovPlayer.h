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
// file could not be decoded any further (LastError then says why; the game goes on).
class SuparMovPlayer {
 public:
  SuparMovPlayer() = default;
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

  // Starts or resumes playback from the current position.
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

 private:
  void Release();

  std::shared_ptr<AudioFile> movie_;
  std::shared_ptr<platform::SoundChannel> channel_;
  uint64_t serial_ = 0;  // of the last start: an end event of an older one is stale
  bool looping_ = false;
  int32_t volume_ = 0;
  double position_ = 0;  // where a player without channel stands
};
