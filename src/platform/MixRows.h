#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// The two loops of the mixer over interleaved float samples, four at a time where the
// processor has vectors. Both give exactly what the plain loops give: the sums are formed in
// the same order with the same roundings.

// to[i] += from[i] * gain.
void AddScaled(float* to, const float* from, size_t n, float gain);
// Each sum held within -1 .. 1, scaled to 16 bits and rounded to the nearest integer, halves
// to even (the default rounding mode, as lrint rounds); a sum that is not a number gives 0.
void ToPcm16(const float* sum, int16_t* out, size_t n);

}  // namespace platform
