#pragma once

#include <cstdint>

#include "files/RecordFields.h"

// The timing shared by a layer's frame animation and its scroll: a step runs when the
// animation is enabled and more than its step time has passed since the previous step.
class SuperAnime {
 public:
  bool Ena = false;      // running
  int32_t Idx = 0;       // the current step
  int32_t fTime = 0;     // milliseconds per step
  double LastSec = 0;    // App::Time microseconds of the last step
  bool Looping = false;
  int32_t iMx = 0;       // the last step
  bool Reverse = false;  // a cycle runs forward, then back

  // A step time as the animation and scroll records keep it, within 0..65535 milliseconds
  // (65.535 seconds a step); the step-time commands set it through KeptStepTime, so that a
  // load steps at the pace that was played.
  static constexpr RecordFields::Range kStepTimeRange = RecordFields::kUInt16Range;
  static int32_t KeptStepTime(int64_t ms) { return kStepTimeRange.Clamp(ms); }

  // Whether a step is due at `now` (App::Time microseconds); when it is, the step clock
  // restarts at now. Late ticks are not caught up: the clock takes the time of the step.
  bool IsExec(double now);
  // The first App::Time at which IsExec holds (one microsecond past the step time, as the step
  // needs more than it); infinity while not running.
  double NextDue() const;
};
