#pragma once

#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/Picture.h"

// The load preview: what a custom load or save screen shows of one save file before the player
// picks it. Filled only by SaveLocal::LoadFileToPre, which clears it first.
class SaveBuffer {
 public:
  platform::Picture Pct;               // the file's thumbnail; null for none
  std::optional<platform::Date> Dte;   // when the file's state was captured
  bool Status = false;                 // the preview holds a readable save file
  std::string Com;                     // the file's comment
  bool IsCur = false;                  // the file is the save engine's current file

  void Clear();
};
