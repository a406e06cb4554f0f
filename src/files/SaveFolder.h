#pragma once

#include <string_view>

#include "platform/FolderItem.h"

// Where the .sav files live: the folder "save" in the game root, and the system's file dialogs
// for saves. No state of its own.
class SaveFolder {
 public:
  // The save file of a slot: name + ".sav" in Root, existing or not. A name that is not one
  // plain file name (empty, with "/", a NUL byte, or "." or "..") names no file: a slot name
  // from the scenario never reaches outside the save folder.
  platform::FolderItem Item(std::string_view name) const;
  // The folder "save" in the game root, created when missing; the game root itself when it
  // cannot be made or when "save" is a file.
  platform::FolderItem Root() const;
  // The system's open dialog in Root: the chosen file, none when cancelled.
  platform::FolderItem DlgLoad() const;
  // The system's save dialog in Root, offering a name made of the date and time
  // (YYYYMMDD_hhmmss.sav): the chosen file, none when cancelled.
  platform::FolderItem DlgSave() const;
};
