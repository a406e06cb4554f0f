// The development window's refresh of a running 1280 x 720 game whose 256 layers all hold a
// full-screen frame, beside one step of the player's presentation loop (a transition frame,
// drawn and shown) measured in the same run: the window may stay open while the game plays
// only if a refresh costs less than one step. "vs_step" is the refresh's time over the step's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "app/Globals.h"
#include "app/Random.h"
#include "compiler/DevelopMgr.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "ide/WinIDE.h"
#include "platform/Picture.h"
#include "player/AudioMgr.h"
#include "player/VKEffectSequence.h"
#include "player/WinMain.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "vm/VirtualMachine.h"

namespace {

using platform::Picture;

constexpr int kIdeW = 1280;
constexpr int kIdeH = 720;

Picture IdeVaried(uint32_t seed) {
  Picture p = platform::NewVKPicture(kIdeW, kIdeH, {0, 0, 0});
  for (int y = 0; y < kIdeH; ++y) {
    for (int x = 0; x < kIdeW; ++x) {
      p.SetPixel(x, y, 0xFF000000u | ((uint32_t(x * 7 + y * 13) * seed) & 0xFFFFFFu));
    }
  }
  return p;
}

// The program's single instances as a development run has them: 256 layers with a frame each,
// 150 local and 50 global variables, and a main window whose timer draws transition frames.
struct IdeScene {
  VirtualMachine vm;
  MemoryMgr ram;
  FileMgr files;
  AudioMgr audio;
  WinMain window;
  ScreenMgr screen;
  ControlMgr controls;
  Random random{7};
  DevelopMgr dev;
  Picture from = IdeVaried(2654435761u);
  Picture to = IdeVaried(40503u);

  IdeScene() {
    Globals::CPU = &vm;
    Globals::RAM = &ram;
    Globals::DSK = &files;
    Globals::AUD = &audio;
    Globals::WND = &window;
    Globals::SCR = &screen;
    Globals::CTL = &controls;
    Globals::Rndm = &random;
    Globals::DEV = &dev;
    (void)dev.InitDevMode();
    (void)screen.Init(kIdeW, kIdeH);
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
