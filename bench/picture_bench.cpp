// Every tick composes the visible layers with masked copies, and the fade transition mixes two
// full screens per frame. Each figure sits beside a plain copy of the same pixels (memcpy of
// the scanlines) as its baseline.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ScreenBaseline.h"
#include "platform/Picture.h"

namespace {

using platform::Picture;

using benchscreen::kBytes;
using benchscreen::kH;
using benchscreen::kW;
using benchscreen::Screen;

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
  benchscreen::CopyRows(state, PixelsOf(Screen(2654435761u)));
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
