#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "files/SaveBuffer.h"
#include "lib/MemoryBlock.h"
#include "platform/FolderItem.h"

// The save engine's state: the comment of the next save, the file last saved or loaded, the
// resume pointer with its flag, the unsaved-progress flag and the save bodies in flight.
class SaveLocal {
 public:
  std::string ComSave;        // the comment the next save stores
  platform::FolderItem sFile;  // the .sav file last written or chosen for loading; none at start
  int32_t sPtr = 0;           // the instruction at which a loaded game resumes
  bool sPtrFlag = false;      // sPtr was recorded since the last save point
  std::string BufSave;        // the body last built for saving
  MemoryBlock BufLoad;        // the body last read from a file; empty for none
  bool Changed = false;       // progress not yet saved
  // The body captured when a custom load or save screen was entered; non-empty while such a
  // screen runs.
  std::string BufTemp;
  SaveBuffer LBuf;  // the load preview

  // Records `line` as the resume pointer unless one was recorded since the last save point:
  // the first line offered after a save point is where a loaded game resumes.
  void NextSavePtr(int32_t line);
  // With the automatic comment on (Globals::RAM->SaveSet), the text becomes ComSave, cut to
  // TxtAutoLen characters followed by "…" when it is longer.
  void SetComSave(std::string_view text);
};
