// A save body restored into a running game, every section by its owner's decoder, then the
// scene composed once as the screen shows it. The game is played to its scene once; after
// each input the save of that scene is restored, which puts back everything a save holds.

#include <string>

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"
#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/SaveLocal.h"
#include "files/SaveSection.h"
#include "lib/MemoryBlock.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"

namespace fuzz {

namespace {

// The scene and its save. A save that the engine refuses before restoring anything (its
// whole-check comes first) leaves the scene as it was, so the scene's own save, which costs as
// much as the input's, is restored only after an input whose sections began to be decoded.
class SavedScene {
 public:
  // The running scene, played again when an input ended the game.
  SaveLocal& Running(FuzzGame& game) {
    SaveLocal& save = *game.Memory().SAVE;
    if (!body_.empty() && !App::Qing) return save;
    body_.clear();
    if (!PlayBaseScene(game).empty()) return *game.Memory().SAVE;
    SaveLocal& played = *game.Memory().SAVE;
    if (!played.SaveMemToBuf().empty()) return played;
    body_ = played.BufSave;
    comment_ = played.ComSave;
    WatchFirstDecoder(played);
    return played;
  }
  void Restore(SaveLocal& save) {
    save.ComSave = comment_;
    if (body_.empty() || !decoded_) return;
    decoded_ = false;
    save.BufLoad = MemoryBlock::FromBytes(body_);
    (void)save.LoadBufToMem(false);
    decoded_ = false;
  }

 private:
  void WatchFirstDecoder(SaveLocal& save) {
    SaveSection::DecodeFn& decode = save.Sections[0].Decode;
    decode = [this, first = decode](std::string_view section) {
      decoded_ = true;
      return first ? first(section) : std::string();
    };
  }

  std::string body_;
  std::string comment_;
  bool decoded_ = false;
};

void Compose(FuzzGame& game) {
  ScreenMgr& screen = game.Screen();
  screen.RefLay(0, 0, screen.Width, screen.Height);
  screen.RefTxt(Globals::MGW, true);
  game.Window().RefWin();
}

}  // namespace

int FuzzSave(const uint8_t* data, size_t size) {
  static SavedScene scene;
  FuzzGame& game = FuzzGame::Get();
  SaveLocal& save = scene.Running(game);
  save.BufLoad = MemoryBlock::FromBytes(Bytes(data, size));
  if (save.LoadBufToMem(false).empty()) Compose(game);
  scene.Restore(save);
  return 0;
}

}  // namespace fuzz
