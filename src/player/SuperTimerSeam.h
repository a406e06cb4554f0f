#pragma once

#include <cstdint>

// The least of the step timer that the transitions start: the presentation status and a
// counted or endless run of steps. The presentation loop's own timer takes its place.
class SuperTimer {
 public:
  int32_t mStatus = 0;
  int32_t mCnt = 0;
  int32_t mCntMax = 0;
  bool mInfinite = false;
  bool mRunning = false;
  double mTickRate = 0;

  void Start(int32_t rate, int32_t steps, bool endless) {
    mCnt = 0;
    mCntMax = steps;
    mInfinite = endless;
    mTickRate = double(int64_t(rate) * 1000);
    mRunning = true;
  }
};
