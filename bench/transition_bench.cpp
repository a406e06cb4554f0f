// One frame of each transition family at 1280 x 720, and one frame of a standard wipe, beside
// a plain copy of one screen (memcpy of the scanlines) as the baseline: a frame has 10 to 16 ms
// on the timer, and should cost no more than a few copies of the screen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Picture.h"
#include "player/VKEffectSequence.h"
#include "player/WipeSequence.h"

namespace {

using platform::Picture;

constexpr int kW = 1280;
constexpr int kH = 720;
constexpr int64_t kBytes = int64_t(kW) * kH * 4;

Picture Screen(uint32_t seed) {
  Picture p = platform::NewVKPicture(kW, kH, {0, 0, 0});
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x)
      p.SetPixel(x, y, 0xFF000000u | ((uint32_t(x * 7 + y * 13) * seed) & 0xFFFFFFu));
  }
  return p;
}

void BM_CopyBaseline(benchmark::State& state) {
  const std::vector<uint32_t> src(size_t(kW) * kH, 0xFF123456u);
  std::vector<uint32_t> dst(src.size());
  for (auto _ : state) {
    for (int y = 0; y < kH; ++y) {
      std::memcpy(dst.data() + size_t(y) * kW, src.data() + size_t(y) * kW, kW * sizeof(uint32_t));
    }
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

// The middle frame of the effect, drawn again and again onto the screen picture. The effects
// that build on earlier frames (masks, combs) cost the same each time: a frame paints its own
// shape and copies its own area.
void BM_EffectFrame(benchmark::State& state) {
  const auto effect = int32_t(state.range(0));
  const Picture from = Screen(2654435761u);
  const Picture to = Screen(40503u);
  VKEffectSequence seq;
  if (!seq.Init(kW, kH).empty()) {
    state.SkipWithError("no pictures");
    return;
  }
  seq.NewSequence(effect, from, to, 0);
  Picture target = from;
  const int32_t middle = seq.tMax / 2;
  for (auto _ : state) {
    seq.Draw(middle, target);
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_StandardWipeFrame(benchmark::State& state) {
  WipeSequence wipe;
  if (!wipe.Make(int32_t(state.range(0)), Screen(2654435761u), Screen(40503u), 48).empty()) {
    state.SkipWithError("no wipe");
    return;
  }
  Picture target = Screen(1u);
  int32_t frame = 0;
  for (auto _ : state) {
    wipe.Frame = frame;
    frame = (frame + 1) % 48;
    platform::PutVKPicture(target, wipe.Image(), 0, 0, kW, kH, 0, 0);
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
  state.SetBytesProcessed(state.iterations() * kBytes);
}

}  // namespace

BENCHMARK(BM_CopyBaseline);
// d0 wipe, box, push, slide; d1 rectangle, circle, soft circle; d2 one and four hands; d3;
// d6 strips and comb; d7 fades.
BENCHMARK(BM_EffectFrame)
    ->Arg(1)->Arg(8)->Arg(81)->Arg(91)->Arg(101)->Arg(119)->Arg(169)->Arg(201)->Arg(207)
    ->Arg(391)->Arg(601)->Arg(611)->Arg(702)->Arg(709);
BENCHMARK(BM_StandardWipeFrame)->Arg(1)->Arg(119)->Arg(201)->Arg(301);
