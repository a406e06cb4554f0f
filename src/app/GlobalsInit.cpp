#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "compiler/DevelopMgr.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "lib/FontsLib.h"
#include "player/AudioMgr.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "ui/WinCompile.h"
#include "vm/VirtualMachine.h"

namespace Globals {

namespace {

// The managers that start-up made. Tests put their own objects into the globals; those are
// never released here.
struct StartupOwners {
  std::unique_ptr<VirtualMachine> cpu;
  std::unique_ptr<MemoryMgr> ram;
  std::unique_ptr<FileMgr> dsk;
  std::unique_ptr<DevelopMgr> dev;
  std::unique_ptr<ScreenMgr> scr;
  std::unique_ptr<ControlMgr> ctl;
  std::unique_ptr<AudioMgr> aud;
  std::unique_ptr<Random> rndm;
  bool fonts = false;  // the font support was opened by start-up
  // Released managers wait here until nothing runs inside them any more: the quit
  // instruction releases the machine from within the machine's own run.
  std::vector<std::shared_ptr<void>> released;
};

StartupOwners& Owners() {
  static StartupOwners owners;
  return owners;
}

std::string CreationFailure(std::string_view part) {
  return "クラス初期化失敗(Global.Open:" + std::string(part) + ")";
}

// Makes one manager and stores it in its global at once; false when it cannot be made.
template <typename T>
bool MakeGlobalManager(std::unique_ptr<T>& owner, T*& global, std::string_view part) {
  if (RefuseToMake && RefuseToMake(part)) return false;
  owner.reset(new (std::nothrow) T());
  global = owner.get();
  return owner != nullptr;
}

template <typename T>
void ReleaseGlobalManager(std::unique_ptr<T>& owner, T*& global) {
  if (!owner) return;
  if (global == owner.get()) global = nullptr;
  Owners().released.emplace_back(std::move(owner));
}

// Steps 1 to 4a: the machine, the settings, the files and the development parts.
std::string InitServices(StartupOwners& own) {
  if (!MakeGlobalManager(own.cpu, CPU, "VirtualMachine")) return CreationFailure("VirtualMachine");
  if (!MakeGlobalManager(own.ram, RAM, "MemoryManager")) return CreationFailure("MemoryManager");
  if (!MakeGlobalManager(own.dsk, DSK, "FileManager")) return CreationFailure("FileManager");
  std::string error = DSK->Init(App::Root);
  if (!error.empty()) return error;
  if (!MakeGlobalManager(own.dev, DEV, "DevelopManager")) return CreationFailure("DevelopManager");
  if (DSK->IsVKD) return "";
  error = DEV->InitDevMode();
  // A jump into another scenario file compiles it in the compile window, which shows a
  // compile error and ends the run from there.
  if (error.empty()) CPU->CompileFile = WinCompile::CompileForJump;
  // A load places a save of another file by compiling that file aside, without the window:
  // a file that does not compile is refused with a caution and the play goes on.
  if (error.empty()) {
    CPU->MeasureFile = [dev = DEV](std::string_view file, ScenBank& bank) {
      return dev->CompileAside(file, bank);
    };
  }
  return error;
}

// Steps 5 to 10: the drivers, the random generator, the fonts and the save folder.
std::string InitDrivers(StartupOwners& own) {
  if (!MakeGlobalManager(own.scr, SCR, "OffScreen")) return CreationFailure("OffScreen");
  if (!MakeGlobalManager(own.ctl, CTL, "ControlManager")) return CreationFailure("ControlManager");
  if (!MakeGlobalManager(own.aud, AUD, "AudioManager")) return CreationFailure("AudioManager");
  if (!MakeGlobalManager(own.rndm, Rndm, "Rand")) return CreationFailure("Rand");
  const std::string error = FontsLib::InitFontsLib();
  if (!error.empty()) return error;
  own.fonts = true;
  // Makes the save folder in the root when it is missing; a game without one still plays.
  if (RAM->SaveFold) (void)RAM->SaveFold->Root();
  return "";
}

}  // namespace

std::string InitGlobals() {
  StartupOwners& own = Owners();
  const std::string error = InitServices(own);
  return error.empty() ? InitDrivers(own) : error;
}

void CloseDrivers() {
  StartupOwners& own = Owners();
  ReleaseGlobalManager(own.aud, AUD);
  ReleaseGlobalManager(own.ctl, CTL);
  ReleaseGlobalManager(own.scr, SCR);
}

void CloseServices() {
  StartupOwners& own = Owners();
  if (own.cpu) MGW = {};
  if (own.fonts) FontsLib::CloseFontsLib();
  own.fonts = false;
  ReleaseGlobalManager(own.ram, RAM);
  ReleaseGlobalManager(own.cpu, CPU);
  ReleaseGlobalManager(own.dsk, DSK);
}

void DisposeReleased() {
  std::vector<std::shared_ptr<void>>& released = Owners().released;
  for (std::shared_ptr<void>& manager : released) manager.reset();
  released.clear();
}

}  // namespace Globals
