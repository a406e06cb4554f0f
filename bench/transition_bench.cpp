// One frame of each transition family at 1280 x 720, and one frame of a standard wipe, beside
// a plain copy of one screen (memcpy of the scanlines) as the baseline: a frame has 10 to 16 ms
// on the timer, and should cost no more than a few copies of the screen. The fades, the soft
// circle and the standard wipe are also timed turn about with the copy, their ratio beside
// its goal.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ScreenBaseline.h"
#include "platform/Picture.h"
#include "player/VKEffectSequence.h"
#include "player/WipeSequence.h"

namespace {

using platform::Picture;

namespace screens = benchscreen;
constexpr int kW = screens::kW;
constexpr int kH = screens::kH;

// The effect named by the benchmark's argument, from one varied screen to another, and the
// screen its frames are drawn onto; the pictures live as long as the sequence that reads them.
struct MiddleFrame {
  const Picture from = screens::Screen(2654435761u);
  const Picture to = screens::Screen(40503u);
  VKEffectSequence seq;
  Picture target;

  // False, with the benchmark skipped, when the effect's pictures cannot be made.
  bool Start(benchmark::State& state) {
    if (!seq.Init(kW, kH).empty()) {
      state.SkipWithError("no pictures");
      return false;
    }
    seq.NewSequence(int32_t(state.range(0)), from, to, 0);
    target = from;
    return true;
  }
};

// The standard wipe named by the benchmark's argument in 48 frames, each in turn made and put
// on a screen picture.
struct WipeFrames {
  WipeSequence wipe;
  Picture target = screens::Screen(1u);
  int32_t frame = 0;

  // False, with the benchmark skipped, when the wipe cannot be made.
  bool Start(benchmark::State& state) {
    const Picture from = screens::Screen(2654435761u);
    if (!wipe.Make(int32_t(state.range(0)), from, screens::Screen(40503u), 48).empty()) {
      state.SkipWithError("no wipe");
      return false;
    }
    return true;
  }
  void PutNext() {
    wipe.Frame = frame;
    frame = (frame + 1) % 48;
    platform::PutVKPicture(target, wipe.Image(), 0, 0, kW, kH, 0, 0);
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
};

// The same pixels as the effects read, so that the baseline copies a screen like theirs.
void BM_CopyBaseline(benchmark::State& state) {
  const Picture screen = screens::Screen(2654435761u);
  std::vector<uint32_t> pixels(size_t(kW) * kH);
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) pixels[size_t(y) * kW + size_t(x)] = screen.Pixel(x, y);
  }
  benchscreen::CopyRows(state, pixels);
}

// The middle frame of the effect, drawn again and again onto the screen picture. The effects
// that build on earlier frames (masks, combs) cost the same each time: a frame paints its own
// shape and copies its own area.
void BM_EffectFrame(benchmark::State& state) {
  MiddleFrame frame;
  if (!frame.Start(state)) return;
  VKEffectSequence& seq = frame.seq;
  Picture& target = frame.target;
  const int32_t middle = seq.tMax / 2;
  for (auto _ : state) {
    seq.Draw(middle, target);
    benchmark::DoNotOptimize(target.Pixel(0, 0));
  }
  state.SetBytesProcessed(state.iterations() * screens::kBytes);
}

void BM_StandardWipeFrame(benchmark::State& state) {
  WipeFrames wipe;
  if (!wipe.Start(state)) return;
  for (auto _ : state) {
    wipe.PutNext();
  }
  state.SetBytesProcessed(state.iterations() * screens::kBytes);
}

// The goals: a frame of the fades and of the standard wipe within three copies of the screen,
// the soft circle within ten.
double GoalVsCopy(int32_t effect) { return effect == 169 ? 10 : 3; }

// A copy of one screen's rows, timed on its own.
struct TimedCopy {
  std::vector<uint32_t> from, to;
  TimedCopy() {
    const Picture screen = screens::Screen(2654435761u);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) from.push_back(screen.Pixel(x, y));
    }
    to.resize(from.size());
  }
  double Run() {
    const auto start = std::chrono::steady_clock::now();
    for (int y = 0; y < kH; ++y) {
      std::memcpy(to.data() + size_t(y) * kW, from.data() + size_t(y) * kW, kW * sizeof(uint32_t));
    }
    benchmark::DoNotOptimize(to.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SetVsCopy(benchmark::State& state, double frames, double copies, double goal) {
  state.counters["vs_copy"] = copies > 0 ? frames / copies : 0;
  state.counters["goal_vs_copy"] = goal;
}

// The middle frame of the effect and a copy of the screen taken turn about, so that both meet
// the same load on the machine; "vs_copy" is the frame's time over the copy's.
void BM_EffectFrameVsCopy(benchmark::State& state) {
  MiddleFrame frame;
  if (!frame.Start(state)) return;
  VKEffectSequence& seq = frame.seq;
  Picture& target = frame.target;
  TimedCopy copy;
  double frames = 0, copies = 0;
  for (auto _ : state) {
    copies += copy.Run();
    const auto start = std::chrono::steady_clock::now();
    seq.Draw(seq.tMax / 2, target);
    benchmark::DoNotOptimize(target.Pixel(0, 0));
    frames += Since(start);
  }
  SetVsCopy(state, frames, copies, GoalVsCopy(int32_t(state.range(0))));
}

// The same for the standard wipe: the frame's picture made and put on the screen.
void BM_StandardWipeFrameVsCopy(benchmark::State& state) {
  WipeFrames wipe;
  if (!wipe.Start(state)) return;
  TimedCopy copy;
  double frames = 0, copies = 0;
  for (auto _ : state) {
    copies += copy.Run();
    const auto start = std::chrono::steady_clock::now();
    wipe.PutNext();
    frames += Since(start);
  }
  SetVsCopy(state, frames, copies, 3);
}

}  // namespace

BENCHMARK(BM_EffectFrameVsCopy)->Arg(702)->Arg(709)->Arg(169);
BENCHMARK(BM_StandardWipeFrameVsCopy)->Arg(1);
BENCHMARK(BM_CopyBaseline);
// d0 wipe, box, push, slide; d1 rectangle, circle, soft circle; d2 one and four hands; d3;
// d6 strips and comb; d7 fades.
BENCHMARK(BM_EffectFrame)
    ->Arg(1)->Arg(8)->Arg(81)->Arg(91)->Arg(101)->Arg(119)->Arg(169)->Arg(201)->Arg(207)
    ->Arg(391)->Arg(601)->Arg(611)->Arg(702)->Arg(709);
BENCHMARK(BM_StandardWipeFrame)->Arg(1)->Arg(119)->Arg(201)->Arg(301);
