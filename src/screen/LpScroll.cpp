/*
 * Advances a scroll's step count, capped before the increment so it cannot overflow.
 */
#include "screen/LpScroll.h"

#include <algorithm>

bool LpScroll::NextValue() {
  Idx = std::min(Idx, kCountHeld - 1) + 1;
  if (Idx <= iMx) return false;
  if (Looping) {
    Idx = 0;
    return true;
  }
  Ena = false;
  return false;
}
