#include "platform/BlendRows.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#define VELKOR_BLEND_X86 1
#include <immintrin.h>
#endif

namespace platform {

#if VELKOR_BLEND_X86

namespace {

// Four coverages, one byte each, spread over the four bytes of their pixels.
__attribute__((target("sse2"))) inline __m128i SpreadCoverage4(uint32_t four) {
  __m128i c = _mm_cvtsi32_si128(int(four));
  c = _mm_unpacklo_epi8(c, c);
  return _mm_unpacklo_epi16(c, c);
}

inline uint32_t Coverage4(const uint8_t* mask, const uint8_t* coverage) {
  if (!coverage) {
    uint32_t levels;
    std::memcpy(&levels, mask, sizeof levels);
    return ~levels;
  }
  return uint32_t(coverage[mask[0]]) | uint32_t(coverage[mask[1]]) << 8 |
         uint32_t(coverage[mask[2]]) << 16 | uint32_t(coverage[mask[3]]) << 24;
}

// x * a / 255 rounded, in each 16-bit lane: the products stay below 65,536.
__attribute__((target("sse2"))) inline __m128i MulDiv255(__m128i x, __m128i a) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Two pixels in 16-bit lanes: the source through its coverage over the target.
__attribute__((target("sse2"))) inline __m128i Over2(__m128i s, __m128i c, __m128i d) {
  const __m128i shown = MulDiv255(s, c);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(shown, 0xFF), 0xFF);
  const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
  return _mm_add_epi16(shown, MulDiv255(d, rest));
}

__attribute__((target("sse2"))) inline __m128i Over4(__m128i s, __m128i c, __m128i d) {
  const __m128i z = _mm_setzero_si128();
  const __m128i lo = Over2(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(c, z), _mm_unpacklo_epi8(d, z));
  const __m128i hi = Over2(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(c, z), _mm_unpackhi_epi8(d, z));
  return _mm_packus_epi16(lo, hi);
}

__attribute__((target("sse2"))) inline bool AllOpaque4(__m128i s) {
  const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
  return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha)) == 0xFFFF;
}

__attribute__((target("avx2"))) inline __m256i MulDiv255x8(__m256i x, __m256i a) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, a), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i Over4x2(__m256i s, __m256i c, __m256i d) {
  const __m256i shown = MulDiv255x8(s, c);
  const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(shown, 0xFF), 0xFF);
  const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
  return _mm256_add_epi16(shown, MulDiv255x8(d, rest));
}

// Eight pixels; unpacking and packing work inside each 128-bit half alike, so the pixels come
// back in their places.
__attribute__((target("avx2"))) inline __m256i Over8(__m256i s, __m256i c, __m256i d) {
  const __m256i z = _mm256_setzero_si256();
  const __m256i lo = Over4x2(_mm256_unpacklo_epi8(s, z), _mm256_unpacklo_epi8(c, z),
                             _mm256_unpacklo_epi8(d, z));
  const __m256i hi = Over4x2(_mm256_unpackhi_epi8(s, z), _mm256_unpackhi_epi8(c, z),
                             _mm256_unpackhi_epi8(d, z));
  return _mm256_packus_epi16(lo, hi);
}

__attribute__((target("avx2"))) inline bool AllOpaque8(__m256i s) {
  const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
  return _mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, alpha), alpha)) == -1;
}

// Eight coverages, one byte each, from the mask through the table, or straight from the mask
// (255 - level) without a table.
inline uint64_t Coverage8(const uint8_t* mask, const uint8_t* coverage) {
  if (!coverage) {
    uint64_t levels;
    std::memcpy(&levels, mask, sizeof levels);
    return ~levels;
  }
  return uint64_t(Coverage4(mask, coverage)) | uint64_t(Coverage4(mask + 4, coverage)) << 32;
}

// Where the coverage is full and the source opaque the result is the source itself, and
// where it is nil the target stays: both are taken without arithmetic.
__attribute__((target("avx2"))) int MaskedAvx2(const uint32_t* s, const uint8_t* m,
                                               const uint8_t* coverage, uint32_t* d, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const uint64_t c8 = Coverage8(m + i, coverage);
    if (c8 == 0) continue;
    const __m256i src = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
    __m256i* out = reinterpret_cast<__m256i*>(d + i);
    if (c8 == ~uint64_t(0) && AllOpaque8(src)) {
      _mm256_storeu_si256(out, src);
      continue;
    }
    __m128i c = _mm_cvtsi64_si128(int64_t(c8));
    c = _mm_unpacklo_epi8(c, c);
    const __m256i spread = _mm256_set_m128i(_mm_unpackhi_epi16(c, c), _mm_unpacklo_epi16(c, c));
    _mm256_storeu_si256(out, Over8(src, spread, _mm256_loadu_si256(out)));
  }
  return i;
}

__attribute__((target("avx2"))) int UniformAvx2(const uint32_t* s, uint32_t coverage, uint32_t* d,
                                                int n) {
  if (coverage == 0) return n;
  const __m256i c = _mm256_set1_epi8(char(coverage));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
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
                                               const uint8_t* coverage, uint32_t* d, int n) {
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    const uint32_t c4 = Coverage4(m + i, coverage);
    if (c4 == 0) continue;
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    __m128i* out = reinterpret_cast<__m128i*>(d + i);
    if (c4 == 0xFFFFFFFFu && AllOpaque4(src)) {
      _mm_storeu_si128(out, src);
      continue;
    }
    _mm_storeu_si128(out, Over4(src, SpreadCoverage4(c4), _mm_loadu_si128(out)));
  }
  return i;
}

__attribute__((target("sse2"))) int UniformSse2(const uint32_t* s, uint32_t coverage, uint32_t* d,
                                                int n) {
  if (coverage == 0) return n;
  const __m128i c = _mm_set1_epi8(char(coverage));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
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

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

bool HasSse2() {
  static const bool has = __builtin_cpu_supports("sse2");
  return has;
}

}  // namespace

int OverRowMaskedWide(const uint32_t* source, const uint8_t* mask, const uint8_t* coverage,
                      uint32_t* target, int n) {
  if (HasAvx2()) return MaskedAvx2(source, mask, coverage, target, n);
  if (HasSse2()) return MaskedSse2(source, mask, coverage, target, n);
  return 0;
}

int OverRowUniformWide(const uint32_t* source, uint32_t coverage, uint32_t* target, int n) {
  if (HasAvx2()) return UniformAvx2(source, coverage, target, n);
  if (HasSse2()) return UniformSse2(source, coverage, target, n);
  return 0;
}

#else

int OverRowMaskedWide(const uint32_t*, const uint8_t*, const uint8_t*, uint32_t*, int) { return 0; }
int OverRowUniformWide(const uint32_t*, uint32_t, uint32_t*, int) { return 0; }

#endif

}  // namespace platform
