// src.vkd and arc.vkd loaded as a packaged game, then every resource that src.vkd names
// taken out of the archive and opened as a picture and as a sound.

#include <algorithm>

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"
#include "files/FileMgr.h"
#include "platform/Mixer.h"
#include "player/AudioMgr.h"

namespace fuzz {

namespace {

// A damaged name list may be long; the archive reader is the same for every entry.
constexpr size_t kMostResources = 64;
// A device buffer's time, in microseconds.
constexpr double kOneBuffer = 1e6 * platform::Mixer::kDeviceFrames / platform::Mixer::kRate;

void OpenEveryResource(FuzzGame& game) {
  FileMgr& files = game.Files();
  const size_t count = std::min(files.Arc.Path.size(), kMostResources + 1);
  for (size_t i = 1; i < count; ++i) {
    const std::string name = files.Arc.Path[i];
    (void)files.OpenPct(name);
    (void)game.Audio().Load(AudioMgr::kSounds, name);
  }
  // The sounds decoded a little way, as they would be once loaded.
  FuzzGame::StepSounds(kOneBuffer);
  game.Audio().ClearAll();
}

}  // namespace

int FuzzPack(const uint8_t* data, size_t size) {
  FuzzGame& game = FuzzGame::Get();
  // The configuration part may fail after loading: the archive is read all the same, with
  // the key if the part got as far as making it.
  (void)StartPackage(game, Bytes(data, size));
  if (game.Files().IsVKD) OpenEveryResource(game);
  game.EndInput();
  return 0;
}

}  // namespace fuzz
