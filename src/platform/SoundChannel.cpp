#include "platform/SoundChannel.h"

#include <algorithm>

#include "platform/MixRows.h"

namespace platform {

std::string SoundChannel::Attach(const std::string& path, std::shared_ptr<void> keep) {
  path_ = path;
  keep_ = std::move(keep);
  std::string error = decoder_.Open(path);
  replay_.StartPass();
  std::lock_guard guard(lock_);
  error_ = error;
  decodedToEnd_ = !error.empty();
  return error;
}

uint64_t SoundChannel::Play() {
  std::lock_guard guard(lock_);
  playing_ = true;
  return ++serial_;
}

void SoundChannel::Pause() {
  std::lock_guard guard(lock_);
  playing_ = false;
}

void SoundChannel::Rewind() {
  std::lock_guard guard(lock_);
  chunks_.clear();
  readOffset_ = 0;
  buffered_ = 0;
  decodedToEnd_ = false;
  error_.clear();
  reopen_ = true;
  ++generation_;
  position_.store(0);
}

void SoundChannel::SetLooping(bool looping) {
  std::lock_guard guard(lock_);
  looping_ = looping;
}

bool SoundChannel::Looping() const {
  std::lock_guard guard(lock_);
  return looping_;
}

bool SoundChannel::Playing() const {
  std::lock_guard guard(lock_);
  return playing_;
}

double SoundChannel::Position() const { return double(position_.load()) / SoundDecoder::kRate; }

std::string SoundChannel::Error() const {
  std::lock_guard guard(lock_);
  return error_;
}

bool SoundChannel::Satisfied(size_t frames) const {
  std::lock_guard guard(lock_);
  if (path_.empty() || !error_.empty()) return true;
  if (reopen_) return false;
  if (decodedToEnd_ && !looping_) return true;
  return buffered_ >= std::min(frames, kAheadFrames);
}

// Decides under the lock what the worker does next: reopen the file (after a rewind, or to
// go round a looping sound without a gap), decode a slice, or nothing.
bool SoundChannel::TakeWork(bool& reopen, uint64_t& generation) {
  std::lock_guard guard(lock_);
  generation = generation_;
  if (path_.empty() || !error_.empty()) return false;
  reopen = reopen_ || (decodedToEnd_ && looping_ && buffered_ < kAheadFrames);
  if (reopen) {
    reopen_ = false;
    return true;
  }
  return !decodedToEnd_ && buffered_ < kAheadFrames;
}

bool SoundChannel::Fill() {
  bool reopen = false;
  uint64_t generation = 0;
  if (!TakeWork(reopen, generation)) return false;
  std::string error;
  if (reopen) error = Restart();
  std::vector<float> samples;
  // Room for a slice and the packet that goes past it, so that the slice is never moved.
  samples.reserve(kDecodeSlice * 4);
  bool atEnd = false;
  if (replaying_) {
    atEnd = replay_.Next(samples, kDecodeSlice * 2);
  } else {
    while (error.empty() && !decoder_.AtEnd() && samples.size() < kDecodeSlice * 2) {
      error = decoder_.Decode(samples);
    }
    atEnd = decoder_.AtEnd();
    replay_.Gather(samples);
    if (atEnd || !error.empty()) replay_.EndPass(error.empty());
  }
  Store(std::move(samples), error, generation, atEnd);
  return true;
}

// Back to the start of the sound: from memory when the whole sound is held, else by opening
// the file again.
std::string SoundChannel::Restart() {
  nextStart_ = 0;
  replaying_ = replay_.Complete();
  if (replaying_) {
    replay_.Restart();
    return "";
  }
  replay_.StartPass();
  return decoder_.Open(path_);
}

void SoundChannel::Store(std::vector<float>&& samples, const std::string& error,
                         uint64_t generation, bool atEnd) {
  std::lock_guard guard(lock_);
  if (generation != generation_) return;  // rewound meanwhile: this slice is stale
  const size_t frames = samples.size() / 2;
  if (frames > 0) {
    chunks_.push_back({std::move(samples), nextStart_});
    buffered_ += frames;
    nextStart_ += int64_t(frames);
  }
  decodedToEnd_ = !error.empty() || atEnd;
  if (!error.empty()) error_ = error;
}

bool SoundChannel::MixInto(float* mix, size_t frames, bool& ended, uint64_t& endSerial) {
  std::lock_guard guard(lock_);
  if (!playing_) return false;
  const int32_t volume = volume_.load();
  const float gain = float(volume) / 256.0f;
  size_t done = 0;
  while (done < frames && !chunks_.empty()) {
    Chunk& chunk = chunks_.front();
    const size_t count = std::min((chunk.samples.size() - readOffset_) / 2, frames - done);
    // A silent channel goes on playing (its place moves, its end comes) but adds nothing.
    if (volume != 0) AddScaled(mix + done * 2, chunk.samples.data() + readOffset_, count * 2, gain);
    readOffset_ += count * 2;
    done += count;
    position_.store(chunk.start + int64_t(readOffset_ / 2));
    if (readOffset_ == chunk.samples.size()) {
      chunks_.pop_front();
      readOffset_ = 0;
    }
  }
  buffered_ -= done;
  // An empty buffer with more to come is an underrun: silence until the worker catches up.
  if (chunks_.empty() && decodedToEnd_ && (!looping_ || !error_.empty())) {
    playing_ = false;
    ended = true;
    endSerial = serial_;
  }
  return !decodedToEnd_ ? buffered_ < kAheadFrames / 2 : looping_ && buffered_ < kAheadFrames / 2;
}

}  // namespace platform
