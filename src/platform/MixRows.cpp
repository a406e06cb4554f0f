#include "platform/MixRows.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform {

namespace {

constexpr float kFullScale = 32767.0f;

int16_t ToPcm16One(float sum) {
  if (std::isnan(sum)) return 0;
  const float held = sum > 1.0f ? 1.0f : sum < -1.0f ? -1.0f : sum;
  return int16_t(std::lrint(held * kFullScale));
}

}  // namespace

#if defined(__SSE2__)

void AddScaled(float* to, const float* from, size_t n, float gain) {
  const __m128 g = _mm_set1_ps(gain);
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    const __m128 scaled = _mm_mul_ps(_mm_loadu_ps(from + i), g);
    _mm_storeu_ps(to + i, _mm_add_ps(_mm_loadu_ps(to + i), scaled));
  }
  for (; i < n; ++i) to[i] += from[i] * gain;
}

// cvtps2dq rounds in the current mode, as lrint does; the packing cannot saturate, since the
// sums are held within full scale first. A lane that is not a number is cleared before.
void ToPcm16(const float* sum, int16_t* out, size_t n) {
  const __m128 lo = _mm_set1_ps(-1.0f), hi = _mm_set1_ps(1.0f), scale = _mm_set1_ps(kFullScale);
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    __m128 a = _mm_loadu_ps(sum + i), b = _mm_loadu_ps(sum + i + 4);
    a = _mm_and_ps(a, _mm_cmpord_ps(a, a));
    b = _mm_and_ps(b, _mm_cmpord_ps(b, b));
    a = _mm_mul_ps(_mm_min_ps(_mm_max_ps(a, lo), hi), scale);
    b = _mm_mul_ps(_mm_min_ps(_mm_max_ps(b, lo), hi), scale);
    const __m128i packed = _mm_packs_epi32(_mm_cvtps_epi32(a), _mm_cvtps_epi32(b));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
  }
  for (; i < n; ++i) out[i] = ToPcm16One(sum[i]);
}

#else

void AddScaled(float* to, const float* from, size_t n, float gain) {
  for (size_t i = 0; i < n; ++i) to[i] += from[i] * gain;
}

void ToPcm16(const float* sum, int16_t* out, size_t n) {
  for (size_t i = 0; i < n; ++i) out[i] = ToPcm16One(sum[i]);
}

#endif

}  // namespace platform
