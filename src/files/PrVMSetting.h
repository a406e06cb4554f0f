#pragma once

#include <cstdint>
#include <string>

// What the virtual machine keeps beside its variables: the player's last typed text and the
// range of the scenario's random value.
class PrVMSetting {
 public:
  std::string Inputed;  // UTF-8 text of the last input dialog
  int32_t RndMax = 0;   // random values run from 0 to RndMax, both included

  // The scenario's input instruction: asks the player for one line in the name-input dialog
  // and keeps it in Inputed without white space at its ends and, when maxLen is above 0, cut
  // to its first maxLen characters (not bytes).
  void ShowInputWin(const std::string& prompt, int32_t maxLen, const std::string& defaultText);
};
