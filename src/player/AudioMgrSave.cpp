#include <algorithm>

#include "lib/MemoryBlock.h"
#include "platform/Mixer.h"
#include "player/AudioMgr.h"

std::string AudioMgr::SaveEncode() const {
  std::string tracks;
  for (const AudioTrack& track : Tr) tracks += track.SaveEncode();
  MemoryBlock head(2);
  head.SetUInt16(0, uint16_t(2 + tracks.size()));
  return std::string(head.Bytes()) + tracks;
}

std::string AudioMgr::SaveDecode(std::string_view block) {
  constexpr const char* kAudioBlockBroken = "整合性のないセーブファイルです";
  // A section with nothing after its length (written while the audio block did not exist yet)
  // has nothing to restore: the tracks stay as they are.
  if (block.size() <= 2) return "";
  size_t p = 2;
  for (int32_t t = 0; t < 4; ++t) {
    AudioTrack& track = Tr[size_t(t)];
    // A container whose length runs past the block, or is shorter than its own head, is
    // refused before anything of this track changes.
    const MemoryBlock lengthField = MemoryBlock::FromBytes(block.substr(std::min(p, block.size()), 4));
    const uint32_t n = lengthField.Has(0, 4) ? lengthField.UInt32Value(0) : 0;
    if (n < 8 || n > block.size() - std::min(p, block.size())) return kAudioBlockBroken;
    const std::string loaded = track.Snd->path;
    if (std::string error = track.SaveDecode(block.substr(p, n)); !error.empty()) return error;
    p += n;
    const bool resume = track.fPlay;
    const std::string name = track.Snd->path;
    track.Snd->path = loaded;
    if (std::string error = Load(t, name); !error.empty()) return error;
    if (resume) Play(t);
  }
  return "";
}

std::string AudioMgr::OpenOutput() { return platform::Mixer::Shared().OpenOutput(); }

void AudioMgr::CloseOutput() { platform::Mixer::Shared().CloseOutput(); }

void AudioMgr::Destructor() {
  for (int32_t t = 3; t >= 0; --t) Tr[size_t(t)].Destructor();
}
