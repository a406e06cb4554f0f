/*
 * Resets a frame, and tells file-loaded frames by matching source texts against the pictures held.
 */
#include "screen/PictureEx.h"

void PictureEx::Clear() {
  pAll = {};
  pAch = {};
  pRaw = {};
  fRaw.clear();
  fAch.clear();
  fFile.clear();
  fLayers.clear();
}

bool PictureEx::IsFileFrame() const {
  if (fRaw.size() <= 2 || pRaw.IsNull()) return false;
  // EPLoad copies fRaw into fAch for masked frames, so differing texts mean the mask came from
  // elsewhere.
  if (fRaw.starts_with("m:")) return fAch == fRaw && !pAch.IsNull();
  return fRaw.starts_with("n:") && fAch.empty() && pAch.IsNull();
}
