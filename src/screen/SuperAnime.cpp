#include "screen/SuperAnime.h"

bool SuperAnime::IsExec(double now) {
  if (!Ena || !(double(fTime) < (now - LastSec) / 1000)) return false;
  LastSec = now;
  return true;
}
