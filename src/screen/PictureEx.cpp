#include "screen/PictureEx.h"

void PictureEx::Clear() {
  pAll = {};
  pAch = {};
  pRaw = {};
  fRaw.clear();
  fAch.clear();
}
