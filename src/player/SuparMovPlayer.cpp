/*
 * Plays one attached sound through a channel of the shared mixer. SetMovie opens the channel and
 * hands it the volume and looping kept here, Play and Stop drive it, and its end event clears
 * IsPlaying. While gUnheard is set, the position comes from position_ and since_ on the game clock
 * instead, and KeepTime has to be called repeatedly to notice the end. Either way ranOut_ makes
 * the next Play rewind first.
 */
#include "player/SuparMovPlayer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "app/App.h"
#include "platform/Mixer.h"
#include "platform/SoundDecoder.h"

namespace {

// Set by the opening of the sound device, which runs beside the start-up while the waits of
// the game's setting already tick the players.
std::atomic<bool> gUnheard = false;

// Decodes the whole sound once: its length is what the mixer would have played, whatever
// the file's header claims.
double DecodedSeconds(const std::string& path) {
  platform::SoundDecoder decoder;
  if (!decoder.Open(path).empty()) return 0;
  std::vector<float> samples;
  size_t frames = 0;
  while (!decoder.AtEnd()) {
    samples.clear();
    // A decoding error ends the count, so a damaged file is as long as the part decoded before it.
    if (!decoder.Decode(samples).empty()) break;
    frames += samples.size() / platform::SoundDecoder::kChannels;
  }
  return double(frames) / platform::SoundDecoder::kRate;
}

}  // namespace

void SuparMovPlayer::SetUnheard(bool unheard) { gUnheard = unheard; }

bool SuparMovPlayer::Unheard() { return gUnheard; }

SuparMovPlayer::~SuparMovPlayer() { Release(); }

bool SuparMovPlayer::Readable(const AudioFile& file) {
  return file.File && platform::SoundDecoder().Open(file.File.AbsolutePath()).empty();
}

void SuparMovPlayer::Release() {
  if (!channel_) return;
  // The handler captures this player, so it is cleared first: a channel still held elsewhere must
  // not call a player that is gone.
  channel_->OnEnd = nullptr;
  platform::Mixer::Shared().Remove(channel_);
  channel_.reset();
}

void SuparMovPlayer::SetMovie(const std::shared_ptr<AudioFile>& movie) {
  Release();
  movie_ = movie;
  position_ = 0;
  length_ = -1;
  ranOut_ = false;
  LastError.clear();
  if (!movie_ || !movie_->File) return;
  channel_ = platform::Mixer::Shared().Open(movie_->File.AbsolutePath(), movie_->InUse, LastError);
  if (!channel_) return;
  channel_->SetVolume(volume_);
  channel_->SetLooping(looping_);
  channel_->OnEnd = [this](uint64_t serial) {
    if (serial != serial_) return;  // the sound was started again since
    IsPlaying = false;
    ranOut_ = true;
    LastError = channel_ ? channel_->Error() : "";
  };
}

void SuparMovPlayer::Play() {
  if (!channel_) return;
  // Played out, the sound would end again at once: it starts over instead.
  if (ranOut_) Rewind();
  // A second Play while playing must leave since_ alone, or the time sounded since the first one
  // would be lost.
  if (!IsPlaying) since_ = App::Time();
  IsPlaying = true;
  serial_ = channel_->Play();
}

void SuparMovPlayer::Stop() {
  // Taken before IsPlaying turns false, since ClockPosition adds the running time only while
  // playing: stood at 2 s and started 3 s ago gives 5.
  if (IsPlaying && gUnheard) position_ = ClockPosition();
  IsPlaying = false;
  if (channel_) channel_->Pause();
}

void SuparMovPlayer::SetLooping(bool looping) {
  looping_ = looping;
  if (channel_) channel_->SetLooping(looping);
}

void SuparMovPlayer::SetVolume(int32_t volume) {
  volume_ = volume;
  if (channel_) channel_->SetVolume(volume);
}

double SuparMovPlayer::Position() const {
  if (!channel_) return position_;
  return gUnheard ? ClockPosition() : channel_->Position();
}

void SuparMovPlayer::Rewind() {
  ranOut_ = false;
  position_ = 0;
  since_ = App::Time();
  if (channel_) channel_->Rewind();
}

double SuparMovPlayer::Length() const {
  // The first call decodes the whole file; later ones return the kept result, even when it is 0.
  if (length_ < 0) length_ = movie_ && movie_->File ? DecodedSeconds(movie_->File.AbsolutePath()) : 0;
  return length_;
}

double SuparMovPlayer::ClockPosition() const {
  const double sounded = position_ + (IsPlaying ? (App::Time() - since_) / 1e6 : 0);
  const double length = Length();
  if (length <= 0) return 0;
  // With a length of 4 s and 10 s sounded, a looping sound stands at 2 and any other at 4.
  return looping_ ? std::fmod(sounded, length) : std::min(sounded, length);
}

void SuparMovPlayer::KeepTime() {
  if (!gUnheard || !channel_ || !IsPlaying || looping_) return;
  if (position_ + (App::Time() - since_) / 1e6 < Length()) return;
  position_ = Length();
  IsPlaying = false;
  ranOut_ = true;
  channel_->Pause();
}
