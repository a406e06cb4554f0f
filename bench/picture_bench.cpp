// Every tick composes the visible layers with masked copies, and the fade transition mixes two
// full screens per frame. Each figure sits beside a plain copy of the same pixels (memcpy of
// the scanlines) as its baseline.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Picture.h"

namespace {

using platform::Picture;

constexpr int kW = 1280;
constexpr int kH = 720;
constexpr int64_t kBytes = int64_t(kW) * kH * 4;

// A screen of varied colours, so that no blend takes a shortcut for uniform pixels.
Picture Screen(uint32_t seed) {
  Picture p = platform::NewVKPicture(kW, kH, {0, 0, 0});
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x)
      p.SetPixel(x, y, 0xFF000000u | ((uint32_t(x * 7 + y * 13) * seed) & 0xFFFFFFu));
  }
  return p;
}

// Every grey level, in diagonal bands, as a soft-edged layer mask has them.
Picture GreyBands() {
  Picture p = platform::NewVKPicture(kW, kH, {0, 0, 0});
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const uint32_t g = uint32_t(x + y) & 0xFFu;
      p.SetPixel(x, y, 0xFF000000u | g << 16 | g << 8 | g);
    }
  }
  return p;
}

Picture MaskedScreen() {
  Picture p = Screen(2654435761u);
  platform::SetMaskVKPicture(p, GreyBands());
  return p;
}

std::vector<uint32_t> PixelsOf(const Picture& p) {
  std::vector<uint32_t> pixels(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) pixels[size_t(y) * kW + size_t(x)] = p.Pixel(x, y);
  }
  return pixels;
}

void BM_CopyBaseline(benchmark::State& state) {
  const std::vector<uint32_t> src = PixelsOf(Screen(2654435761u));
  std::vector<uint32_t> dst(src.size());
  for (auto _ : state) {
    for (int y = 0; y < kH; ++y) {
      std::memcpy(dst.data() + size_t(y) * kW, src.data() + size_t(y) * kW, kW * sizeof(uint32_t));
    }
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

// Runs one operation of a masked source onto a full-screen target per iteration.
template <typename Op>
void OntoScreen(benchmark::State& state, Op op) {
  const Picture source = MaskedScreen();
  Picture target = Screen(40503u);
  for (auto _ : state) {
    op(target, source);
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_PutVKPicture(benchmark::State& state) {
  OntoScreen(state, [](Picture& t, const Picture& s) { platform::PutVKPicture(t, s, 0, 0, kW, kH, 0, 0); });
}

void BM_DrawVKPictureMasked(benchmark::State& state) {
  OntoScreen(state, [](Picture& t, const Picture& s) { platform::DrawVKPicture(t, s, 0, 0, kW, kH, 0, 0); });
}

void BM_DrawMaskedWithOpacity(benchmark::State& state) {
  OntoScreen(state, [](Picture& t, const Picture& s) { t.Draw(s, 0, 0, kW, kH, 0, 0, 100); });
}

void BM_SetMaskVKPicture(benchmark::State& state) {
  const Picture mask = GreyBands();
  OntoScreen(state, [&mask](Picture& t, const Picture&) { platform::SetMaskVKPicture(t, mask); });
}

void BM_FadeVKPicture(benchmark::State& state) {
  const Picture over = Screen(2654435761u);
  OntoScreen(state, [&over](Picture& t, const Picture&) { platform::FadeVKPicture(t, over, 128); });
}

}  // namespace

BENCHMARK(BM_CopyBaseline);
BENCHMARK(BM_PutVKPicture);
BENCHMARK(BM_DrawVKPictureMasked);
BENCHMARK(BM_DrawMaskedWithOpacity);
BENCHMARK(BM_SetMaskVKPicture);
BENCHMARK(BM_FadeVKPicture);
