#pragma once

#include <string>
#include <string_view>

#include "lib/ReplacableStr.h"

// The player character's names: the scenario is written with default names, which every
// plain-text run of a message has replaced by the current ones while substitution is on.
// Travels in a saved game as one block, so a loaded game shows the names it was saved with.
class PrPlayer {
 public:
  ReplacableStr FstName;  // Origin: the default first name; Value: the current one
  bool Replaceable = true;
  ReplacableStr LstName;

  // The text with the last name, then the first name substituted; unchanged while
  // substitution is off.
  std::string Replace(std::string_view text) const;
  // The record in a save container: the switch, a zero byte, then the last and first default
  // names and the last and first current names, separated by U+0003.
  std::string SaveEnc() const;
  // "" or "整合性のないセーブファイルです"; on failure the record stays as it was.
  std::string SaveDec(std::string_view block);
};
