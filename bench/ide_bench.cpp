// The development window's refresh of a running 1280 x 720 game whose 256 layers all hold a
// full-screen frame, beside one step of the player's presentation loop (a transition frame,
// drawn and shown) measured in the same run: the window may stay open while the game plays
// only if a refresh costs less than one step. "vs_step" is the refresh's time over the step's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "ScreenBaseline.h"
#include "WiredPlayer.h"
#include "app/Globals.h"
#include "app/Random.h"
#include "compiler/DevelopMgr.h"
#include "ide/WinIDE.h"
#include "platform/Picture.h"
#include "player/VKEffectSequence.h"
#include "vm/VirtualMachine.h"

namespace {

using platform::Picture;

// The program's single instances as a development run has them: 256 layers with a frame each,
// 150 local and 50 global variables, and a main window whose timer draws transition frames.
struct IdeScene : benchscreen::WiredPlayer {
  VirtualMachine vm;
  Random random{7};
  DevelopMgr dev;
  Picture from = benchscreen::Screen(2654435761u);
  Picture to = benchscreen::Screen(40503u);

  IdeScene() {
    Globals::CPU = &vm;
    Globals::Rndm = &random;
    Globals::DEV = &dev;
    (void)dev.InitDevMode();
    (void)screen.Init(benchscreen::kW, benchscreen::kH);
    // Sixteen full-screen layers, as a scene has them, and small pictures on all the others.
    const Picture small = platform::NewVKPicture(64, 48, {9, 9, 9});
    for (size_t n = 0; n < screen.Lay.size(); ++n) {
      ImageSequence& frames = screen.Lay[n].Img;
      frames.Clear();
      (void)frames.AddImg(n < 16 ? from : small, n < 16 ? "n:bg.png" : "n:icon.png", false);
    }
    screen.ActLay = 8;
    for (int i = 0; i < 150; ++i) {
      (void)vm.cV.CalcInt(0, vm.cV.vIndex("%local" + std::to_string(i), true), i);
    }
    for (int i = 0; i < 50; ++i) (void)vm.gV.vIndex("%!global" + std::to_string(i), true);
    window.CreateControls();
    window.EngineForScreen().NewSequence(702, from, to, 0);
  }

  // One timer tick of a running transition: the frame drawn into the screen and shown.
  void Step() {
    window.t1Step(10, window.SeqVK ? window.SeqVK->tMax / 2 : 0);
    benchmark::DoNotOptimize(Globals::MGW.Pixel(0, 0));
  }
};

// Made once for the run and never let go: its windows must not outlive the application,
// which ends before the program's static objects do.
IdeScene& Scene() {
  static IdeScene* scene = new IdeScene;
  return *scene;
}

// The window open and showing its layers tab, where the list has the most to show.
WinIDE& Ide() {
  Scene();
  const bool made = WinIDE::Current() == nullptr;
  WinIDE& ide = WinIDE::Instance();
  if (made) {
    ide.Show();
    ide.Window().SetValue(ide.TabPanel1, WinIDE::kTabLayers);
  }
  return ide;
}

// The first seconds of steps on fresh full-screen pictures run several times slower than the
// rest (the memory settling); the comparisons below run after this one, on the steady steps.
void BM_PlayerStep(benchmark::State& state) {
  IdeScene& scene = Scene();
  for (auto _ : state) scene.Step();
}

void BM_RefreshLayers(benchmark::State& state) {
  WinIDE& ide = Ide();
  for (auto _ : state) ide.Layers->RefreshLayers();
}

void BM_RefreshAll(benchmark::State& state) {
  WinIDE& ide = Ide();
  for (auto _ : state) ide.RefreshAll();
}

// The refresh (0: the layers tab, 1: all tabs) and one player step taken turn about, so that
// both meet the same load on the machine.
void BM_RefreshVsStep(benchmark::State& state) {
  WinIDE& ide = Ide();
  IdeScene& scene = Scene();
  const bool all = state.range(0) == 1;
  double refreshing = 0;
  double stepping = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.Step();
    const auto stepped = std::chrono::steady_clock::now();
    if (all) {
      ide.RefreshAll();
    } else {
      ide.Layers->RefreshLayers();
    }
    const auto refreshed = std::chrono::steady_clock::now();
    stepping += std::chrono::duration<double>(stepped - start).count();
    refreshing += std::chrono::duration<double>(refreshed - stepped).count();
  }
  state.counters["vs_step"] = stepping > 0 ? refreshing / stepping : 0;
}

}  // namespace

BENCHMARK(BM_PlayerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshLayers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshAll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshVsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
