// The compositor's frame: 16 visible full-screen layers with grey masks and opacity, then the
// message windows with a page of text, beside a plain copy of the same layer pixels measured
// in the same run; and one tick that recomposes a 100 x 100 change beside the full frame, into
// the window picture as the last tick left it and into one drawn over since (a revealed
// character, the click-wait cursor), which is composed whole.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ScreenBaseline.h"
#include "WiredPlayer.h"
#include "app/Globals.h"
#include "screen/TextRenderingLib.h"

namespace {

using platform::Picture;

constexpr int kComposeW = 1280;
constexpr int kComposeH = 720;
constexpr int kComposeLayers = 16;
constexpr int64_t kScreenPixels = int64_t(kComposeW) * kComposeH;

// A layer sheet: the image on the left, a grey mask on the right with opaque, clear and
// soft-edged areas, as game pictures have them.
Picture LayerSheet(uint32_t seed, int shift) {
  Picture sheet = benchscreen::Varied(2 * kComposeW, kComposeH, seed);
  for (int y = 0; y < kComposeH; ++y) {
    for (int x = 0; x < kComposeW; ++x) {
      const int band = (x + y + shift) % 512;
      const uint32_t g = band < 192 ? 0 : band < 320 ? 255 : uint32_t(band - 320);
      sheet.SetPixel(kComposeW + x, y, 0xFF000000u | g * 0x010101u);
    }
  }
  return sheet;
}

// The program's single instances, wired as start-up wires them, with a composed screen of
// 16 masked layers and a body window showing a page of text.
struct ComposeScene : benchscreen::WiredPlayer {
  ComposeScene() {
    screen.Init(kComposeW, kComposeH);
    screen.Lay[0].Img.Clear();
    screen.Lay[0].Img.AddImg(benchscreen::Varied(kComposeW, kComposeH, 40503u), "", false);
    // Every layer cuts its own copy of the frame and mask from the sheet, so that each is read
    // from its own memory.
    const Picture sheet = LayerSheet(2654435761u, 37);
    for (int n = 1; n < kComposeLayers; ++n) {
      ObjLayer& layer = screen.Lay[size_t(n)];
      layer.Img.AddImg(sheet, "", true);
      layer.mOpac(n * 8);
    }
    ObjTxtLayer& body = screen.LT[0];
    body.EzBGFile = "f:1200,220";
    body.mNew();
    body.Left = 40;
    body.Top = 480;
    body.Vis = true;
    body.VisTxt = true;
    body.Ena = true;
    TextRenderingLib::TSeqApd(body.Seq, body.CSS,
                              "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。"
                              "何でも薄暗いじめじめした所でニャーニャー泣いていた事だけは記憶して"
                              "いる。The quick brown fox jumps over the lazy dog, twice over.");
    screen.MesCalcPos();
    body.TxtPtr = TextRenderingLib::TSeqGetLen(&body.Seq);
  }
};

// Made once for all the benchmarks of the run: building 16 full-screen sheets takes longer
// than many frames.
ComposeScene& Scene() {
  static ComposeScene scene;
  return scene;
}

// The baseline: a plain copy of as many pixels as the layers hold, each layer from its own
// memory, as the composition reads them.
struct CopiedLayers {
  std::vector<std::vector<uint32_t>> layers{
      kComposeLayers, std::vector<uint32_t>(static_cast<size_t>(kScreenPixels), 7u)};
  std::vector<uint32_t> target = std::vector<uint32_t>(static_cast<size_t>(kScreenPixels));

  void Run() {
    for (const std::vector<uint32_t>& layer : layers) {
      std::memcpy(target.data(), layer.data(), layer.size() * sizeof(uint32_t));
      benchmark::ClobberMemory();
    }
  }
};

CopiedLayers& Copies() {
  static CopiedLayers copies;
  return copies;
}

void BM_CopyLayerPixels(benchmark::State& state) {
  CopiedLayers& copy = Copies();
  for (auto _ : state) copy.Run();
  state.SetItemsProcessed(state.iterations() * kComposeLayers * kScreenPixels);
}

// A full frame: every layer composed into the layer picture, then the finished screen with
// the body window and its text into the window picture.
void BM_ComposeFullFrame(benchmark::State& state) {
  ComposeScene& scene = Scene();
  for (auto _ : state) {
    scene.screen.RefLay(0, 0, kComposeW, kComposeH);
    scene.screen.RefTxt(Globals::MGW, true);
    benchmark::DoNotOptimize(Globals::MGW.Pixel(0, 0));
  }
  state.SetItemsProcessed(state.iterations() * kComposeLayers * kScreenPixels);
}

// The layers alone, without the message window and its text.
void BM_ComposeLayers(benchmark::State& state) {
  ComposeScene& scene = Scene();
  for (auto _ : state) {
    scene.screen.RefLay(0, 0, kComposeW, kComposeH);
    benchmark::DoNotOptimize(scene.screen.GWLays.Pixel(0, 0));
  }
  state.SetItemsProcessed(state.iterations() * kComposeLayers * kScreenPixels);
}

// The window picture drawn over since the last composition, so that the next one is whole.
void DrawOverWindowPicture() { Globals::MGW.SetPixel(0, 0, 0xFF102030u); }

// The finished screen from composed layers: the copy, the window frame and the page of text.
void BM_ComposeWindowAndText(benchmark::State& state) {
  ComposeScene& scene = Scene();
  for (auto _ : state) {
    DrawOverWindowPicture();
    scene.screen.RefTxt(Globals::MGW, true);
    benchmark::DoNotOptimize(Globals::MGW.Pixel(0, 0));
  }
}

// The finished screen without the page of text: what the text costs is the difference.
void BM_ComposeWindowWithoutText(benchmark::State& state) {
  ComposeScene& scene = Scene();
  for (auto _ : state) {
    DrawOverWindowPicture();
    scene.screen.RefTxt(Globals::MGW, false);
    benchmark::DoNotOptimize(Globals::MGW.Pixel(0, 0));
  }
}

// The full frame and the copy of the layer pixels taken turn about, so that both meet the
// same load on the machine; "vs_copy" is the frame's time over the copy's.
void BM_ComposeFullFrameVsCopy(benchmark::State& state) {
  ComposeScene& scene = Scene();
  CopiedLayers& copy = Copies();
  double composing = 0;
  double copying = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    copy.Run();
    const auto copied = std::chrono::steady_clock::now();
    scene.screen.RefLay(0, 0, kComposeW, kComposeH);
    scene.screen.RefTxt(Globals::MGW, true);
    benchmark::DoNotOptimize(Globals::MGW.Pixel(0, 0));
    const auto composed = std::chrono::steady_clock::now();
    copying += std::chrono::duration<double>(copied - start).count();
    composing += std::chrono::duration<double>(composed - copied).count();
  }
  state.counters["vs_copy"] = copying > 0 ? composing / copying : 0;
}

// A tick in which the 100 x 100 part at (x, y) changed: that rectangle of all layers is
// composed again, and the finished screen redrawn as the window does after a tick.
void ComposeTick(ComposeScene& scene, int x, int y) {
  scene.screen.RefLay(x, y, 100, 100);
  scene.screen.RefTxt(Globals::MGW, true);
  benchmark::DoNotOptimize(Globals::MGW.Pixel(x, y));
}

void BM_DirtyRectangle100(benchmark::State& state) {
  ComposeScene& scene = Scene();
  for (auto _ : state) ComposeTick(scene, 600, 300);
}

// The same tick after the window picture was drawn over: everything is composed again.
void BM_DirtyRectangle100Whole(benchmark::State& state) {
  ComposeScene& scene = Scene();
  for (auto _ : state) {
    DrawOverWindowPicture();
    ComposeTick(scene, 600, 300);
  }
}

// The tick of a click wait: the 100 x 100 change composed, then the click-wait cursor drawn
// over the window picture at the end of the page, as the window draws it after each tick.
void BM_DirtyRectangle100WithCursor(benchmark::State& state) {
  ComposeScene& scene = Scene();
  ScreenMgr& screen = scene.screen;
  if (screen.Cur.IsNil() && !screen.Cur.Construct(24).empty()) {
    state.SkipWithError("no cursor");
    return;
  }
  screen.Cur.Left = 1180;
  screen.Cur.Top = 650;
  for (auto _ : state) {
    ComposeTick(scene, 600, 300);
    screen.Cur.SetBG(Globals::MGW);
    screen.CurDrawOver(screen.Cur.Count, Globals::MGW);
  }
}

// A 100 x 100 change under the message window and its text.
void BM_DirtyRectangle100UnderText(benchmark::State& state) {
  ComposeScene& scene = Scene();
  for (auto _ : state) ComposeTick(scene, 300, 480);
}

// The layers' part of that tick alone.
void BM_DirtyRectangle100Layers(benchmark::State& state) {
  ComposeScene& scene = Scene();
  for (auto _ : state) {
    scene.screen.RefLay(600, 300, 100, 100);
    benchmark::DoNotOptimize(scene.screen.GWLays.Pixel(600, 300));
  }
}

}  // namespace

BENCHMARK(BM_CopyLayerPixels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeFullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeWindowAndText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeWindowWithoutText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComposeFullFrameVsCopy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirtyRectangle100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirtyRectangle100Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirtyRectangle100WithCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirtyRectangle100UnderText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirtyRectangle100Layers)->Unit(benchmark::kMillisecond);

