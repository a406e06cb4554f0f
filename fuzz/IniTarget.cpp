// Vlkr.ini read by the reader the start uses, into the base game played to its scene, where
// the game's identity that the file must carry is established. The global variables the file
// creates are put back after each input, so the store does not grow from run to run. The
// reader plays no sound: the scene's music is left as it stands.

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
    if (played_ == &game.Machine() && !App::Qing) return true;
    played_ = PlayBaseScene(game).empty() ? &game.Machine() : nullptr;
    if (played_) globals_ = game.Machine().gV;
    return played_ != nullptr;
  }
  void Restore(FuzzGame& game) const { game.Machine().gV = globals_; }

 private:
  // The machine of the game played to the scene: another one means that something else
  // (another target in the same program) started a game since.
  const VirtualMachine* played_ = nullptr;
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
