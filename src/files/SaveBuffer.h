#pragma once

#include <optional>
#include <string>

#include "platform/Date.h"
#include "platform/Picture.h"

// The load preview: what a custom load or save screen shows of one save file.
class SaveBuffer {
 public:
  bool Status = false;  // the preview holds a save
  bool IsCur = false;   // the previewed save is the save file in use
  std::string Com;      // its comment
  std::optional<platform::Date> Dte;  // its save date; none for no save
  // Its thumbnail; every fill makes a new picture, so whoever took an earlier one keeps it.
  platform::Picture Pct;

  void Clear() { *this = SaveBuffer(); }
};
