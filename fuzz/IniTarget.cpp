// Vlkr.ini read by the reader the start uses, into the base game played to its scene, where
// the game's identity that the file must carry is established. The global variables the file
// creates are put back after each input, so the store does not grow from run to run. The
// reader plays no sound: the scene's music is left as it stands.

#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"
#include "app/App.h"
#include "files/VlkrIni.h"
#include "vm/Var.h"
#include "vm/VirtualMachine.h"

namespace fuzz {

namespace {

class IniScene {
 public:
  // The running scene, played again when an input ended the game or another game started;
  // false without one.
  bool Running(FuzzGame& game) {
    if (played_ == game.Games() && !App::Qing) return true;
    played_ = PlayBaseScene(game).empty() ? game.Games() : 0;
    if (played_ != 0) globals_ = game.Machine().gV;
    return played_ != 0;
  }
  void Restore(FuzzGame& game) const { game.Machine().gV = globals_; }

 private:
  // The game played to the scene (FuzzGame::Games), 0 for none: another one means that
  // something else (another target in the same program) started a game since.
  uint64_t played_ = 0;
  Var globals_;
};

}  // namespace

int FuzzIni(const uint8_t* data, size_t size) {
  static IniScene scene;
  FuzzGame& game = FuzzGame::Get();
  const std::filesystem::path file = PackageRoot() / "Vlkr.ini";
  if (!scene.Running(game) || !FuzzGame::WriteFile(file, Bytes(data, size))) return 0;
  VirtualMachine& vm = game.Machine();
  vm.Ini = VlkrIni();
  vm.Ini.Load();
  scene.Restore(game);
  game.EndSilentInput();
  return 0;
}

}  // namespace fuzz
