#pragma once

#include <cstddef>
#include <vector>

#include "platform/SoundDecoder.h"

namespace platform {

// The whole of a short sound as its first pass from the start decoded it, so that going round
// a loop, or starting over after a rewind, replays the same samples from memory instead of
// opening the file again (an open probes the file's format and streams, which costs more
// than decoding a short sound). Longer sounds are not kept: they are opened again.
// Used by one thread, the mixer's worker, once the channel is known to the mixer.
class SoundReplay {
 public:
  // Interface sounds and short loops: a few seconds.
  static constexpr size_t kMaxFrames = size_t(4) * SoundDecoder::kRate;

  // A pass from the start begins: what an unfinished pass gathered is let go.
  void StartPass();
  // The next samples of the pass; a pass that outgrows the bound is no longer gathered.
  void Gather(const std::vector<float>& samples);
  // The pass ended: at the sound's end when `whole`, or cut short by an error.
  void EndPass(bool whole);
  // Whether the whole sound is held.
  bool Complete() const { return complete_; }

  // A replay from the start begins.
  void Restart() { at_ = 0; }
  // Appends up to `count` samples of the replay to `out`; true once the end is reached.
  bool Next(std::vector<float>& out, size_t count);

 private:
  std::vector<float> samples_;
  size_t at_ = 0;
  bool gathering_ = false;
  bool complete_ = false;
};

}  // namespace platform
