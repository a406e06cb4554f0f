#include "platform/MixRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// Sums of every kind: inside and beyond full scale, exact halves of a step (which round to
// even), zeros of both signs and a value that is not a number; lengths that leave every
// remainder after the vector loops.
std::vector<float> Sums(size_t n) {
  const float special[] = {0.0f,          -0.0f,         1.0f,           -1.0f,
                           1.5f,          -3.0f,         0.5f / 32767,   1.5f / 32767,
                           -2.5f / 32767, 0.25f,         -0.999f,        std::numeric_limits<float>::quiet_NaN()};
  std::vector<float> sums(n);
  for (size_t i = 0; i < n; ++i) {
    sums[i] = i < std::size(special) ? special[i] : float(std::sin(double(i) * 0.37) * 1.2);
  }
  return sums;
}

TEST(MixRows, ConversionRoundsAsLrintAndHoldsFullScale) {
  for (size_t n : {0u, 1u, 7u, 8u, 12u, 13u, 2048u, 2051u}) {
    const std::vector<float> sums = Sums(n);
    std::vector<int16_t> out(n, 99);
    platform::ToPcm16(sums.data(), out.data(), n);
    for (size_t i = 0; i < n; ++i) {
      const float s = sums[i];
      const int16_t want =
          std::isnan(s) ? int16_t(0) : int16_t(std::lrint(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
      ASSERT_EQ(out[i], want) << "sample " << i << " of " << n << ": " << s;
    }
  }
}

TEST(MixRows, AddingAtAGainIsThePlainSum) {
  for (size_t n : {0u, 3u, 4u, 9u, 2048u}) {
    const std::vector<float> from = Sums(n);
    std::vector<float> to(n), want(n);
    for (size_t i = 0; i < n; ++i) to[i] = want[i] = float(i % 7) * 0.01f;
    platform::AddScaled(to.data(), from.data(), n, 200.0f / 256.0f);
    for (size_t i = 0; i < n; ++i) want[i] += from[i] * (200.0f / 256.0f);
    for (size_t i = 0; i < n; ++i) {
      if (std::isnan(want[i])) {
        EXPECT_TRUE(std::isnan(to[i]));
      } else {
        EXPECT_EQ(to[i], want[i]) << i;
      }
    }
  }
}

}  // namespace
