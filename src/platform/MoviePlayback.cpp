#include "platform/MoviePlayback.h"

#include <algorithm>

#include "platform/Mixer.h"
#include "platform/MovieDecoder.h"

namespace platform {

MoviePlayback::~MoviePlayback() {
  Halt();
  if (sound_) Mixer::Shared().Remove(sound_);
}

std::string MoviePlayback::Open(const std::string& path, int width, int height,
                                std::shared_ptr<void> keep) {
  keep_ = std::move(keep);
  MovieDecoder probe;
  if (std::string error = probe.Open(path); !error.empty()) return error;
  duration_ = probe.Duration();
  frameDuration_ = probe.FrameDuration();
  if (probe.HasSound()) {
    std::string error;
    sound_ = Mixer::Shared().Open(path, keep_, error);
  }
  worker_ = std::thread([this, path, width, height] { Decode(path, width, height); });
  Settle();
  return "";
}

void MoviePlayback::Settle() {
  if (!Settling) return;
  std::unique_lock lock(lock_);
  settled_.wait(lock, [this] { return full_ || done_; });
}

size_t MoviePlayback::AheadPictures(int width, int height) {
  const size_t bytes = size_t(std::max(width, 1)) * size_t(std::max(height, 1)) * 4;
  return std::clamp(kAheadBytes / bytes, kAheadLeast, kAheadPictures);
}

void MoviePlayback::Decode(std::string path, int width, int height) {
  MovieDecoder decoder;
  std::string error = decoder.Open(path);
  decoder.SetSize(width, height);
  // Room is made before a picture is decoded, so that no more than `ahead` are held at once.
  const size_t ahead = AheadPictures(decoder.Width(), decoder.Height());
  while (error.empty()) {
    {
      std::unique_lock lock(lock_);
      full_ = queue_.size() >= ahead;
      if (full_) settled_.notify_all();
      room_.wait(lock, [this, ahead] { return quit_ || queue_.size() < ahead; });
      full_ = false;
      if (quit_) return;
    }
    Decoded next;
    error = decoder.Next(next.picture, next.seconds);
    if (next.picture.IsNull()) break;
    std::lock_guard guard(lock_);
    queue_.push_back(std::move(next));
  }
  std::lock_guard guard(lock_);
  error_ = error;
  done_ = true;
  settled_.notify_all();
}

void MoviePlayback::Start(int32_t volume) {
  if (!sound_) return;
  sound_->SetVolume(volume);
  sound_->Play();
}

void MoviePlayback::Halt() {
  if (sound_) sound_->Pause();
  {
    std::lock_guard guard(lock_);
    quit_ = true;
  }
  room_.notify_all();
  if (worker_.joinable()) worker_.join();
}

bool MoviePlayback::Advance(double seconds) {
  bool changed = false;
  {
    std::lock_guard guard(lock_);
    while (!queue_.empty() && queue_.front().seconds <= seconds + 1e-6) {
      current_ = std::move(queue_.front().picture);
      currentTime_ = queue_.front().seconds;
      queue_.pop_front();
      changed = true;
    }
  }
  if (changed) {
    {
      // Cleared here, so that Settle does not take the worker's wait from before the room
      // was made for the wait after it.
      std::lock_guard guard(lock_);
      full_ = false;
    }
    room_.notify_all();
    Settle();
  }
  return changed;
}

bool MoviePlayback::Ended(double seconds) const {
  std::lock_guard guard(lock_);
  if (!done_ || !queue_.empty()) return false;
  // The last picture stays on show for its own length, and the movie lasts at least as long
  // as the file says.
  return !error_.empty() || current_.IsNull() ||
         seconds >= std::max(duration_, currentTime_ + frameDuration_);
}

std::string MoviePlayback::Error() const {
  std::lock_guard guard(lock_);
  return error_;
}

}  // namespace platform
