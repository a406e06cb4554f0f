/*
 * Gathers samples between StartPass and EndPass, then hands them out in pieces through Next, with
 * Restart before each replay.
 */
#include "platform/SoundReplay.h"

#include <algorithm>

namespace platform {

void SoundReplay::StartPass() {
  samples_.clear();
  gathering_ = true;
  complete_ = false;
}

void SoundReplay::Gather(const std::vector<float>& samples) {
  if (!gathering_) return;
  // The bound counts floats: 4 x 44100 frames x 2 channels = 352800. Passing it drops everything
  // gathered, and EndPass then leaves the sound incomplete.
  if (samples_.size() + samples.size() > kMaxFrames * SoundDecoder::kChannels) {
    gathering_ = false;
    samples_ = {};
    return;
  }
  samples_.insert(samples_.end(), samples.begin(), samples.end());
}

void SoundReplay::EndPass(bool whole) {
  complete_ = gathering_ && whole;
  gathering_ = false;
  if (!complete_) samples_ = {};
}

bool SoundReplay::Next(std::vector<float>& out, size_t count) {
  const size_t n = std::min(count, samples_.size() - at_);
  out.insert(out.end(), samples_.begin() + std::ptrdiff_t(at_), samples_.begin() + std::ptrdiff_t(at_ + n));
  at_ += n;
  return at_ == samples_.size();
}

}  // namespace platform
