#pragma once

#include <cstdint>
#include <string>

// What the virtual machine keeps beside its variables: the player's last typed text and the
// range of the scenario's random value.
class PrVMSetting {
 public:
  std::string Inputed;  // UTF-8 text of the last input dialog
  int32_t RndMax = 0;   // random values run from 0 to RndMax, both included

  // ShowInputWin comes with the input window that it shows.
};
