// A pointer move over the game's menu buttons at a click wait with the cursor: two buttons
// apart, the same two overlapping, and one under the click-wait cursor while its frames are
// drawn between the moves, beside the same moves over a screen with no menu button; and at a
// button choice, over its items and a menu button, where every move looks at both. Each move
// goes through the main window as the platform's pointer event does: the faces followed, then
// the hit test. Figures are per move; the instructions a move costs come from running one
// benchmark under callgrind, collecting inside the window's pointer event only (README).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "ScreenBaseline.h"
#include "WiredPlayer.h"
#include "app/Globals.h"
#include "player/PresentStatus.h"
#include "screen/ButtonState.h"
#include "ui/PrMenuItem.h"

namespace {

using platform::Picture;

constexpr int kMenuW = 640;
constexpr int kMenuH = 480;
// The cells of the demo's button sheet.
constexpr int kCellW = 200;
constexpr int kCellH = 44;

// A sheet of two columns (image, opaque mask) by the four rows of a button's states.
Picture MenuSheet() {
  Picture sheet = benchscreen::Varied(2 * kCellW, ButtonState::kCount * kCellH, 2246822519u);
  sheet.FillRect(kCellW, 0, kCellW, ButtonState::kCount * kCellH, {0, 0, 0});
  return sheet;
}

struct Place {
  int32_t left;
  int32_t top;
};

// The player at a click wait with the cursor on a composed screen, with the menu buttons
// at the places given, each running the preferences command; at a choice of the items at the
// places given, when there are any.
struct MenuScene : benchscreen::WiredPlayer {
  MenuScene(const std::vector<Place>& places, const std::vector<Place>& items) {
    screen.Init(kMenuW, kMenuH);
    screen.Lay[0].Img.Clear();
    screen.Lay[0].Img.AddImg(benchscreen::Varied(kMenuW, kMenuH, 40503u), "", false);
    ObjTxtLayer& body = screen.LT[0];
    body.EzBGFile = "f:600,120";
    body.mNew();
    body.Left = 20;
    body.Top = 340;
    body.Vis = true;
    screen.Cur.Construct(16);
    const Picture sheet = MenuSheet();
    for (const Place& place : places) {
      ObjSelButton& button = controls.MenB.emplace_back();
      button.OffBG = sheet;
      button.Construct();
      button.Pos.Left = place.left;
      button.Pos.Top = place.top;
      button.MnCmd = PrMenuItem::kCmdPrefs;
    }
    for (const Place& place : items) {
      ObjSelButton& item = controls.SelB.emplace_back();
      item.OffBG = sheet;
      item.Construct();
      item.Pos.Left = place.left;
      item.Pos.Top = place.top;
      item.Ena = true;
    }
    window.Active = true;
    window.Status = items.empty() ? PresentStatus::ClickWaitCursor : PresentStatus::Choice;
    screen.RefLay(0, 0, kMenuW, kMenuH);
    screen.RefTxt(Globals::MGW, true);
    screen.CurSetPos(Globals::MGW);
    screen.CurDrawOver(0, Globals::MGW);
    for (ObjSelButton& item : controls.SelB) item.Draw(ButtonState::Normal, Globals::MGW);
  }
};

// The pointer's path: five moves on each of two points, on nothing, on the other point, on
// nothing; a button it is over lights and goes out again.
struct Path {
  std::vector<Place> points;
  explicit Path(Place first, Place second) {
    const Place nothing{320, 260};
    for (const Place& rest : {first, nothing, second, nothing}) {
      for (int k = 0; k < 5; ++k) points.push_back({rest.left + k, rest.top + k});
    }
  }
};

// Moves along the path; every `frameEvery` moves (0: never) the cursor's next frame is drawn,
// as the step timer draws it.
void Moves(benchmark::State& state, const std::vector<Place>& buttons, const Path& path,
           int frameEvery, const std::vector<Place>& items = {}) {
  MenuScene scene(buttons, items);
  size_t at = 0;
  int frame = 0;
  int64_t moves = 0;
  for (auto _ : state) {
    const Place& p = path.points[at];
    at = (at + 1) % path.points.size();
    scene.window.WindowMouseMove(p.left, p.top);
    if (frameEvery > 0 && ++moves % frameEvery == 0) {
      frame = (frame + 1) % 8;
      scene.screen.CurDrawOver(frame, Globals::MGW);
    }
    benchmark::DoNotOptimize(Globals::MGW.Pixel(p.left, p.top));
  }
  state.SetItemsProcessed(state.iterations());
}

const Path kApartPath({150, 120}, {450, 130});
const Path kOverlapPath({150, 120}, {350, 130});

// The baseline: the same moves over a screen with no menu button.
void BM_PointerMoveNoButton(benchmark::State& state) { Moves(state, {}, kApartPath, 0); }

void BM_PointerMoveButtonsApart(benchmark::State& state) {
  Moves(state, {{100, 100}, {400, 110}}, kApartPath, 0);
}

void BM_PointerMoveButtonsOverlapping(benchmark::State& state) {
  Moves(state, {{100, 100}, {200, 110}}, kOverlapPath, 0);
}

// A button over the cursor's corner; a frame of the cursor every five moves.
void BM_PointerMoveButtonUnderCursor(benchmark::State& state) {
  Moves(state, {{100, 100}, {420, 416}}, kApartPath, 5);
}

void BM_PointerMoveNoButtonCursor(benchmark::State& state) { Moves(state, {}, kApartPath, 5); }

// A button choice: the path's first point on the first of two items, its second on a menu
// button; the item lights and goes out again.
void BM_PointerMoveChoice(benchmark::State& state) {
  Moves(state, {{400, 110}}, kApartPath, 0, {{100, 100}, {100, 200}});
}

}  // namespace

BENCHMARK(BM_PointerMoveNoButton);
BENCHMARK(BM_PointerMoveButtonsApart);
BENCHMARK(BM_PointerMoveButtonsOverlapping);
BENCHMARK(BM_PointerMoveNoButtonCursor);
BENCHMARK(BM_PointerMoveButtonUnderCursor);
BENCHMARK(BM_PointerMoveChoice);
