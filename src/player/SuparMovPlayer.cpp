#include "player/SuparMovPlayer.h"

#include "platform/Mixer.h"
#include "platform/SoundDecoder.h"

SuparMovPlayer::~SuparMovPlayer() { Release(); }

bool SuparMovPlayer::Readable(const AudioFile& file) {
  return file.File && platform::SoundDecoder().Open(file.File.AbsolutePath()).empty();
}

void SuparMovPlayer::Release() {
  if (!channel_) return;
  channel_->OnEnd = nullptr;
  platform::Mixer::Shared().Remove(channel_);
  channel_.reset();
}

void SuparMovPlayer::SetMovie(const std::shared_ptr<AudioFile>& movie) {
  Release();
  movie_ = movie;
  position_ = 0;
  LastError.clear();
  if (!movie_ || !movie_->File) return;
  channel_ = platform::Mixer::Shared().Open(movie_->File.AbsolutePath(), movie_->InUse, LastError);
  if (!channel_) return;
  channel_->SetVolume(volume_);
  channel_->SetLooping(looping_);
  channel_->OnEnd = [this](uint64_t serial) {
    if (serial != serial_) return;  // the sound was started again since
    IsPlaying = false;
    LastError = channel_ ? channel_->Error() : "";
  };
}

void SuparMovPlayer::Play() {
  IsPlaying = true;
  if (channel_) serial_ = channel_->Play();
}

void SuparMovPlayer::Stop() {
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

double SuparMovPlayer::Position() const { return channel_ ? channel_->Position() : position_; }

void SuparMovPlayer::Rewind() {
  position_ = 0;
  if (channel_) channel_->Rewind();
}
