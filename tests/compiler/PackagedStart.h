#pragma once

// A new start of the application on a packaged game root, as on a player's machine: a machine,
// a settings registry and a file manager of its own wired into the globals, the game key of
// the development run forgotten, and src.vkd loaded. The fixture's TearDown takes the globals
// back; the temporary files of the archive go with the start.

#include <string>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "platform/FolderItem.h"
#include "vm/VirtualMachine.h"

namespace driver {

class PackagedStart {
 public:
  PackagedStart() = default;
  PackagedStart(const PackagedStart&) = delete;
  PackagedStart& operator=(const PackagedStart&) = delete;
  ~PackagedStart() { packaged.DestructWin32(); }

  // "" once the packaged scenario is loaded and the machine stands at its first instruction.
  std::string Start(const platform::FolderItem& root) {
    App::Qing = false;
    App::GameID = {};
    Globals::CPU = &player;
    Globals::RAM = &settings;
    Globals::DSK = &packaged;
    std::string error = packaged.Init(root);
    if (error.empty() && !packaged.IsVKD) error = "no src.vkd in " + root.AbsolutePath();
    if (error.empty()) error = packaged.LoadSRC();
    player.tLine = 0;
    return error;
  }

  VirtualMachine player;
  MemoryMgr settings;
  FileMgr packaged;
};

}  // namespace driver
