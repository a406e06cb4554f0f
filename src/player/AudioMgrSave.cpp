#include <algorithm>
#include <array>

#include "app/Globals.h"
#include "lib/MemoryBlock.h"
#include "platform/Mixer.h"
#include "player/AudioMgr.h"
#include "player/SuparMovPlayer.h"

std::string AudioMgr::SaveEncode() const {
  std::string tracks;
  for (const AudioTrack& track : Tr) tracks += track.SaveEncode();
  MemoryBlock head(2);
  head.SetUInt16(0, uint16_t(2 + tracks.size()));
  return std::string(head.Bytes()) + tracks;
}

namespace {

constexpr const char* kAudioBlockBroken = "整合性のないセーブファイルです";

// The four track containers of a block longer than its length field; false when a container's
// length runs past the block or is shorter than a container's own head.
bool SplitAudioBlock(std::string_view block, std::array<std::string_view, 4>& tracks) {
  size_t p = 2;
  for (std::string_view& track : tracks) {
    const MemoryBlock lengthField = MemoryBlock::FromBytes(block.substr(std::min(p, block.size()), 4));
    const uint32_t n = lengthField.Has(0, 4) ? lengthField.UInt32Value(0) : 0;
    if (n < 8 || n > block.size() - std::min(p, block.size())) return false;
    track = block.substr(p, n);
    p += n;
  }
  return true;
}

}  // namespace

bool AudioMgr::SavedIsWhole(std::string_view block) {
  // A section with nothing after its length (written while the audio block did not exist yet)
  // has nothing to restore.
  if (block.size() <= 2) return true;
  std::array<std::string_view, 4> tracks;
  if (!SplitAudioBlock(block, tracks)) return false;
  return std::all_of(tracks.begin(), tracks.end(), AudioTrack::RecordIsWhole);
}

// The voice track stays empty while skipping, and its sound is not opened then. A track that
// holds the named sound already keeps it through the restore (Load only cancels its fade), so
// that sound is taken as it is, as the layers take the pictures on screen: the scene a game's
// own screen restores when it is left without a load names the sounds its tracks still hold,
// and opens none of them again (nor, packaged, writes a new copy of one).
bool AudioMgr::ReadySounds(std::string_view block) {
  if (block.size() <= 2 || ready_.openedFor == block) return true;
  ready_ = {};
  std::array<std::string_view, 4> records;
  if (!SavedIsWhole(block) || !SplitAudioBlock(block, records)) return false;
  ReadySoundFiles opened;
  for (int32_t t = 0; t < 4; ++t) {
    const std::string name = AudioTrack::SavedPath(records[size_t(t)]);
    if (name.empty() || (t == kVoice && Globals::IsSkipping())) continue;
    const std::shared_ptr<AudioFile>& held = Tr[size_t(t)].Snd;
    opened.sounds[size_t(t)] = held && held->File && held->path == name ? held : OpenReadable(name);
    if (!opened.sounds[size_t(t)]) return false;
  }
  opened.openedFor = std::string(block);
  ready_ = std::move(opened);
  return true;
}

std::string AudioMgr::SaveDecode(std::string_view block) {
  if (block.size() <= 2) return "";
  std::array<std::string_view, 4> records;
  // Checked whole, its sounds opened, before anything of any track changes.
  if (!ReadySounds(block) || !SplitAudioBlock(block, records)) return kAudioBlockBroken;
  ReadySoundFiles opened = std::move(ready_);
  ready_ = {};
  for (int32_t t = 0; t < 4; ++t) {
    AudioTrack& track = Tr[size_t(t)];
    const std::string loaded = track.Snd->path;
    // The track's volume and mute are the player's preferences, kept in Vlkr.ini: the load
    // plays the saved sound at the player's last choice, not at the one the save holds.
    const int32_t fader = track.cFader;
    const bool muted = track.cMute;
    if (std::string error = track.SaveDecode(records[size_t(t)]); !error.empty()) return error;
    track.cFader = fader;
    track.cMute = muted;
    const bool resume = track.fPlay;
    const int32_t gain = track.fGain;
    const std::string name = track.Snd->path;
    track.Snd->path = loaded;
    if (std::string error = Load(t, name, std::move(opened.sounds[size_t(t)])); !error.empty()) {
      return error;
    }
    // Loading another sound sets the track to full volume, as a play's load does; the saved
    // track's volume is the scenario's, set after its sound was loaded.
    track.fGain = gain;
    if (resume) Play(t);
  }
  return "";
}

std::string AudioMgr::OpenOutput() {
  const std::string error = platform::Mixer::Shared().OpenOutput();
  // Without output nothing takes the mix: the players keep their sounds' time themselves.
  SuparMovPlayer::SetUnheard(!error.empty());
  return error;
}

void AudioMgr::CloseOutput() {
  platform::Mixer::Shared().CloseOutput();
  SuparMovPlayer::SetUnheard(false);
}

void AudioMgr::Destructor() {
  for (int32_t t = 3; t >= 0; --t) Tr[size_t(t)].Destructor();
}
