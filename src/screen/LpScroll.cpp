#include "screen/LpScroll.h"

#include <cstdint>

bool LpScroll::NextValue() {
  // The scenario sets any step count; the count wraps rather than overflows at the largest.
  Idx = int32_t(uint32_t(Idx) + 1);
  if (Idx <= iMx) return false;
  if (Looping) {
    Idx = 0;
    return true;
  }
  Ena = false;
  return false;
}
