#include "screen/LpScroll.h"

#include <cstdint>

#include "lib/Int32.h"

bool LpScroll::NextValue() {
  // The scenario sets any step count; the count wraps rather than overflows at the largest.
  Idx = Int32::Add(Idx, 1);
  if (Idx <= iMx) return false;
  if (Looping) {
    Idx = 0;
    return true;
  }
  Ena = false;
  return false;
}
