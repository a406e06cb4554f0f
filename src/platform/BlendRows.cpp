#include "platform/BlendRows.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define VELKOR_BLEND_X86 1
#include <immintrin.h>
#endif

namespace platform {

#if VELKOR_BLEND_X86

namespace {

// The mask's coverages of four or eight pixels, a byte each: 255 - level. An opacity scales
// them once they are spread into 16-bit lanes: round(c * keep / 255), keep being 255 - the
// opacity, is exactly 255 minus the level with the opacity folded in,
// g + round((255 - g) * opacity / 255), which the one-pixel form looks up.
inline uint32_t Coverage4(const uint8_t* mask) {
  uint32_t levels;
  std::memcpy(&levels, mask, sizeof levels);
  return ~levels;
}

inline uint64_t Coverage8(const uint8_t* mask) {
  uint64_t levels;
  std::memcpy(&levels, mask, sizeof levels);
  return ~levels;
}

// A layer's pixels and mask stream from memory: asking for them this many pixels ahead keeps
// the loads from waiting. The mask, a byte a pixel, is asked for once per cache line.
constexpr int kFetchAheadPixels = 512;

__attribute__((target("sse2"))) inline void FetchAhead(const uint32_t* pixels,
                                                       const uint8_t* mask, int i) {
  _mm_prefetch(reinterpret_cast<const char*>(pixels + kFetchAheadPixels), _MM_HINT_T0);
  if (mask && (i & 63) == 0) {
    _mm_prefetch(reinterpret_cast<const char*>(mask + kFetchAheadPixels), _MM_HINT_T0);
  }
}

// The pixels are blended in two halves, each channel in a 16-bit lane: blue and red (the even
// bytes), then green and alpha (the odd bytes), so that nothing is unpacked or packed. Each
// pixel's coverage lies in both lanes of its 32 bits.
//
// x * a / 255 rounded, exactly: (v + 128) * 257 >> 16 is round(v / 255) for v up to 65,025.

__attribute__((target("sse2"))) inline __m128i MulDiv255(__m128i x, __m128i a) {
  return _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(128)),
                         _mm_set1_epi16(257));
}

__attribute__((target("sse2"))) inline __m128i Over4(__m128i s, __m128i c, __m128i d) {
  const __m128i even = _mm_set1_epi16(0x00FF);
  const __m128i shownRB = MulDiv255(_mm_and_si128(s, even), c);
  const __m128i shownAG = MulDiv255(_mm_srli_epi16(s, 8), c);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shownAG, 0xF5), 0xF5);
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  const __m128i rb = _mm_add_epi16(shownRB, MulDiv255(_mm_and_si128(d, even), rest));
  const __m128i ag = _mm_add_epi16(shownAG, MulDiv255(_mm_srli_epi16(d, 8), rest));
  return _mm_or_si128(rb, _mm_slli_epi16(ag, 8));
}

__attribute__((target("sse2"))) inline __m128i SpreadCoverage4(uint32_t four) {
  const __m128i z = _mm_setzero_si128();
  const __m128i c = _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), z), z);
  return _mm_or_si128(c, _mm_slli_epi32(c, 16));
}

__attribute__((target("sse2"))) inline bool AllOpaque4(__m128i s) {
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha)) == 0xFFFF;
}

__attribute__((target("avx2"))) inline __m256i MulDiv255x8(__m256i x, __m256i a) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(128)),
                            _mm256_set1_epi16(257));
}

__attribute__((target("avx2"))) inline __m256i Over8(__m256i s, __m256i c, __m256i d) {
  const __m256i even = _mm256_set1_epi16(0x00FF);
  const __m256i shownRB = MulDiv255x8(_mm256_and_si256(s, even), c);
  const __m256i shownAG = MulDiv255x8(_mm256_srli_epi16(s, 8), c);
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shownAG, 0xF5), 0xF5);
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  const __m256i rb = _mm256_add_epi16(shownRB, MulDiv255x8(_mm256_and_si256(d, even), rest));
  const __m256i ag = _mm256_add_epi16(shownAG, MulDiv255x8(_mm256_srli_epi16(d, 8), rest));
  return _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
}

__attribute__((target("avx2"))) inline __m256i SpreadCoverage8(uint64_t eight) {
  const __m256i c = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(int64_t(eight)));
  return _mm256_or_si256(c, _mm256_slli_epi32(c, 16));
}

__attribute__((target("avx2"))) inline bool AllOpaque8(__m256i s) {
  const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
  return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alpha), alpha)) == -1;
}

// Where the coverage is full and the source opaque the result is the source itself, and
// where it is nil the target stays: both are taken without arithmetic.
__attribute__((target("avx2"))) int MaskedAvx2(const uint32_t* s, const uint8_t* m,
                                               uint32_t keep, uint32_t* d, int n) {
  const bool whole = keep >= 255;
  const __m256i share = _mm256_set1_epi16(int16_t(keep));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    FetchAhead(s + i, m + i, i);
    const uint64_t c8 = Coverage8(m + i);
    if (c8 == 0) continue;
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    __m256i* out = reinterpret_cast<__m256i*>(d + i);
    if (whole && c8 == ~uint64_t(0) && AllOpaque8(src)) {
      _mm256_storeu_si256(out, src);
      continue;
    }
    __m256i c = SpreadCoverage8(c8);
    if (!whole) c = MulDiv255x8(c, share);
    _mm256_storeu_si256(out, Over8(src, c, _mm256_loadu_si256(out)));
  }
  return i;
}

__attribute__((target("avx2"))) int UniformAvx2(const uint32_t* s, uint32_t coverage, uint32_t* d,
                                                int n) {
  if (coverage == 0) return n;
  const __m256i c = _mm256_set1_epi16(int16_t(coverage));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    FetchAhead(s + i, nullptr, i);
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    __m256i* out = reinterpret_cast<__m256i*>(d + i);
    if (coverage == 255 && AllOpaque8(src)) {
      _mm256_storeu_si256(out, src);
      continue;
    }
    _mm256_storeu_si256(out, Over8(src, c, _mm256_loadu_si256(out)));
  }
  return i;
}

__attribute__((target("sse2"))) int MaskedSse2(const uint32_t* s, const uint8_t* m,
                                               uint32_t keep, uint32_t* d, int n) {
  const bool whole = keep >= 255;
  const __m128i share = _mm_set1_epi16(int16_t(keep));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    FetchAhead(s + i, m + i, i);
    const uint32_t c4 = Coverage4(m + i);
    if (c4 == 0) continue;
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i* out = reinterpret_cast<__m128i*>(d + i);
    if (whole && c4 == 0xFFFFFFFFu && AllOpaque4(src)) {
      _mm_storeu_si128(out, src);
      continue;
    }
    __m128i c = SpreadCoverage4(c4);
    if (!whole) c = MulDiv255(c, share);
    _mm_storeu_si128(out, Over4(src, c, _mm_loadu_si128(out)));
  }
  return i;
}

__attribute__((target("sse2"))) int UniformSse2(const uint32_t* s, uint32_t coverage, uint32_t* d,
                                                int n) {
  if (coverage == 0) return n;
  const __m128i c = _mm_set1_epi16(int16_t(coverage));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    FetchAhead(s + i, nullptr, i);
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i* out = reinterpret_cast<__m128i*>(d + i);
    if (coverage == 255 && AllOpaque4(src)) {
      _mm_storeu_si128(out, src);
      continue;
    }
    _mm_storeu_si128(out, Over4(src, c, _mm_loadu_si128(out)));
  }
  return i;
}

// The widest vector form the processor has, found once.
int WidestVectorForm() {
  static const int widest = __builtin_cpu_supports("avx2")   ? 8
                            : __builtin_cpu_supports("sse2") ? 4
                                                             : 0;
  return widest;
}

// The widest form in use; tests can narrow it.
int& VectorWidthLimit() {
  static int limit = WidestVectorForm();
  return limit;
}

}  // namespace

int OverRowMaskedWide(const uint32_t* source, const uint8_t* mask, uint32_t keep,
                      uint32_t* target, int n) {
  const int width = VectorWidthLimit();
  if (width >= 8) return MaskedAvx2(source, mask, keep, target, n);
  if (width >= 4) return MaskedSse2(source, mask, keep, target, n);
  return 0;
}

int OverRowUniformWide(const uint32_t* source, uint32_t coverage, uint32_t* target, int n) {
  const int width = VectorWidthLimit();
  if (width >= 8) return UniformAvx2(source, coverage, target, n);
  if (width >= 4) return UniformSse2(source, coverage, target, n);
  return 0;
}

int LimitBlendWidth(int pixels) {
  int& limit = VectorWidthLimit();
  const int before = limit;
  limit = std::min(pixels >= 8 ? 8 : pixels >= 4 ? 4 : 0, WidestVectorForm());
  return before;
}

#else

int OverRowMaskedWide(const uint32_t*, const uint8_t*, uint32_t, uint32_t*, int) { return 0; }
int OverRowUniformWide(const uint32_t*, uint32_t, uint32_t*, int) { return 0; }
int LimitBlendWidth(int) { return 0; }

#endif

}  // namespace platform
