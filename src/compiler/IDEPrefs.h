#pragma once

#include <cstdint>

// Where the development window was last shown and which tab it had open; -1 for a position
// that was never set, so the window places itself.
class IDEPrefs {
 public:
  int32_t TabValue = 0;
  int32_t x = -1;
  int32_t y = -1;
};
