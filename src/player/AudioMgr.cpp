#include "player/AudioMgr.h"

AudioMgr::AudioMgr() {
  constexpr int32_t kVolumes[4] = {50, 50, 80, 100};
  for (size_t t = 0; t < Tr.size(); ++t) {
    Tr[t].cFader = kVolumes[t];
    Tr[t].cLoop = t < 2;
  }
}

int32_t AudioMgr::GetPosition(int32_t) const { return 0; }
