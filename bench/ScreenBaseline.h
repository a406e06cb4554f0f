#pragma once

// What the picture benchmarks share: a 1280 x 720 screen of varied colours, and the baseline
// every screen figure is set beside, a plain copy of one screen's scanlines.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Picture.h"

namespace benchscreen {

inline constexpr int kW = 1280;
inline constexpr int kH = 720;
inline constexpr int64_t kBytes = int64_t(kW) * kH * 4;

// A w by h picture of varied colours, so that no blend takes a shortcut for uniform pixels.
inline platform::Picture Varied(int w, int h, uint32_t seed) {
  platform::Picture p = platform::NewVKPicture(w, h, {0, 0, 0});
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      p.SetPixel(x, y, 0xFF000000u | ((uint32_t(x * 7 + y * 13) * seed) & 0xFFFFFFu));
  }
  return p;
}

// A whole screen of them.
inline platform::Picture Screen(uint32_t seed) { return Varied(kW, kH, seed); }

// memcpy of the rows of `src`, one screen per iteration.
inline void CopyRows(benchmark::State& state, const std::vector<uint32_t>& src) {
  std::vector<uint32_t> dst(src.size());
  for (auto _ : state) {
    for (int y = 0; y < kH; ++y) {
      std::memcpy(dst.data() + size_t(y) * kW, src.data() + size_t(y) * kW, kW * sizeof(uint32_t));
    }
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

}  // namespace benchscreen
