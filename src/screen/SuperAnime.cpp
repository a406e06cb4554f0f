/*
 * Paces steps: IsExec fires and restarts the clock, NextDue predicts when.
 */
#include "screen/SuperAnime.h"

#include <limits>

bool SuperAnime::IsExec(double now) {
  // With fTime 20, 20000 elapsed microseconds fail and 20001 pass.
  if (!Ena || !(double(fTime) < (now - LastSec) / 1000)) return false;
  LastSec = now;
  return true;
}

double SuperAnime::NextDue() const {
  if (!Ena) return std::numeric_limits<double>::infinity();
  return LastSec + double(fTime) * 1000 + 1;
}
