#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/SoundDecoder.h"
#include "platform/SoundReplay.h"

namespace platform {

// One sound attached to the mixer: the file it plays, the frames decoded ahead of the mix,
// and its play state. The owner (on the GUI thread) attaches, starts, pauses, rewinds and
// sets the volume; the mixer's worker decodes ahead into a bounded buffer; the audio callback
// takes the frames out. Only short copies happen under the channel's lock.
//
// When the sound runs out (a non-looping sound at its end, or a file that cannot be decoded
// further), the callback stops the channel and the mixer runs OnEnd on the GUI thread.
class SoundChannel {
 public:
  // Frames kept decoded ahead of the mix: about a third of a second.
  static constexpr size_t kAheadFrames = 16384;
  // Frames decoded in one go before the worker looks at the other channels.
  static constexpr size_t kDecodeSlice = 4096;

  SoundChannel() = default;
  SoundChannel(const SoundChannel&) = delete;
  SoundChannel& operator=(const SoundChannel&) = delete;

  // Opens the file (on the calling thread, before the mixer sees the channel); "" or the
  // error text. `keep` is held until the channel is gone, so that a temporary copy of the
  // file stays on disk while it may be read.
  std::string Attach(const std::string& path, std::shared_ptr<void> keep = {});

  // -- The owner's side (GUI thread). --
  // Starts or resumes from the current position; returns the serial of this start, which the
  // end event carries.
  uint64_t Play();
  void Pause();
  // Back to the start; the frames decoded ahead are dropped.
  void Rewind();
  // 0 silent; 256 would be the samples as they are, so 254 is just below.
  void SetVolume(int32_t volume) { volume_.store(volume); }
  int32_t Volume() const { return volume_.load(); }
  void SetLooping(bool looping);
  bool Looping() const;
  bool Playing() const;
  // Seconds from the start of the sound, as far as it has been mixed.
  double Position() const;
  // The error that stopped the sound; "" while it is sound.
  std::string Error() const;
  // The file it plays, as attached.
  const std::string& Path() const { return path_; }
  // Run on the GUI thread (through the mixer) when the sound ran out, with the serial of
  // the start that ran out.
  std::function<void(uint64_t serial)> OnEnd;

  // -- The mixer's side. --
  // Decodes one slice ahead when the channel wants more; true when it did some work.
  bool Fill();
  // True when the channel holds `frames` decoded frames ready to mix (or all it has left).
  bool Satisfied(size_t frames) const;
  // Adds up to `frames` stereo frames at the channel's volume into `mix`; sets `ended` and
  // `endSerial` when the sound ran out during this call. True when the frames decoded ahead
  // have run low, so that the worker should be woken.
  bool MixInto(float* mix, size_t frames, bool& ended, uint64_t& endSerial);

 private:
  struct Chunk {
    std::vector<float> samples;  // interleaved stereo
    int64_t start = 0;           // the frame of the sound where the chunk begins
  };

  bool TakeWork(bool& reopen, uint64_t& generation);
  std::string Restart();
  void Store(std::vector<float>&& samples, const std::string& error, uint64_t generation,
             bool atEnd);

  std::string path_;
  std::shared_ptr<void> keep_;
  SoundDecoder decoder_;  // the worker's alone once the mixer knows the channel
  int64_t nextStart_ = 0; // the worker's: the frame the next decoded slice begins at
  SoundReplay replay_;    // the worker's: a short sound kept whole
  bool replaying_ = false;  // the worker's: the slices come from replay_, not the decoder

  mutable std::mutex lock_;
  std::deque<Chunk> chunks_;
  size_t readOffset_ = 0;  // samples of the front chunk already mixed
  size_t buffered_ = 0;    // frames decoded and not yet mixed
  bool playing_ = false;
  bool looping_ = false;
  bool decodedToEnd_ = false;
  bool reopen_ = false;
  uint64_t generation_ = 0;  // grows with every rewind; stale slices are dropped
  uint64_t serial_ = 0;
  std::string error_;
  std::atomic<int32_t> volume_{0};
  std::atomic<int64_t> position_{0};
};

}  // namespace platform
