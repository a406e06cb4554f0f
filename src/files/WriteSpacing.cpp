/*
 * Times the last write: one of 400 ms makes the next due 3.6 s after its end.
 */
#include "files/WriteSpacing.h"

void WriteSpacing::Wrote(Clock::time_point began, Clock::time_point ended) {
  took_ = ended - began;
  ended_ = ended;
}

bool WriteSpacing::Due(Clock::time_point now) const {
  return took_ <= kShort || now - ended_ >= (kShare - 1) * took_;
}
