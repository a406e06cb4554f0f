// The main window's start, its platform window and controls, the pause of its timer and its
// end.

#include <exception>

#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrText.h"
#include "lib/InterfaceLib.h"
#include "player/WinMain.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "vm/VirtualMachine.h"

namespace {

constexpr int32_t kWinMainBuiltWidth = 320;
constexpr int32_t kWinMainBuiltHeight = 240;
constexpr int32_t kWinMainMinimumSide = 64;

}  // namespace

WinMain::WinMain() {
  // These handlers capture this, so the window object must stay at one address for as long as TIME
  // can call them.
  TIME.MainStep = [this](int32_t status, int32_t n) { TIME_MainStep(status, n); };
  TIME.MainEnd = [this](int32_t status) { TIME_MainEnd(status); };
  TIME.NuEv = [this] { TIME_NuEv(); };
  TIME.NextTickDue = [this] { return NextTickDue(); };
}

WinMain::~WinMain() {
  DestroyWindow();
  // The hook is global and captures this; the flag limits the clearing to a window that installed
  // it in CreateControls.
  if (refreshesMenus_) InterfaceLib::RefreshMenus = nullptr;
}

void WinMain::SetTitle(const std::string& title) {
  // Kept even without a platform window: Layout applies it once one is open, and SaveEncode writes
  // it into the save.
  Title = title;
  if (window_) window_->SetTitle(title);
}

void WinMain::SetScreenSize(int32_t width, int32_t height) {
  Width = width;
  Height = height;
  if (!window_) return;
  window_->SetContentSize(width, height);
  // Resized gets the size read back from the window, not the one asked for.
  Resized(window_->Width(), window_->Height());
  if (!FullScr) window_->Centre();
}

void WinMain::PauseTimer() {
  // Pauses nest: if a dialog pauses again under the right-click menu, the depth goes 1, 2, and the
  // first resume, back to 1, leaves the timer off.
  ++pauseDepth_;
  TIME.Framework.SetEnabled(false);
}

void WinMain::ResumeTimer() {
  // A resume without a pause leaves the depth at 0 instead of going negative, which would upset
  // later pairs.
  if (pauseDepth_ > 0) --pauseDepth_;
  if (pauseDepth_ != 0) return;
  TIME.Framework.SetEnabled(true);
  // A long run of the machine stood still behind the dialogs too.
  if (Globals::CPU) Globals::CPU->TimerSwitchedOn();
}

void WinMain::Layout() {
  OpenWindow();
  // A starting size only: Width and Height stay untouched, and SetScreenSize sets the real one.
  window_->SetContentSize(kWinMainBuiltWidth, kWinMainBuiltHeight);
  window_->SetMinimumSize(kWinMainMinimumSide, kWinMainMinimumSide);
  if (!Title.empty()) window_->SetTitle(Title);
}

void WinMain::CreateControls() {
  TIME.Framework.SetPeriod(1);
  TIME.Framework.SetMode(platform::Timer::kModeMultiple);
  // A pause begun before the controls exist stays in force; ResumeTimer then switches the timer
  // on.
  TIME.Framework.SetEnabled(pauseDepth_ == 0);
  InterfaceLib::RefreshMenus = [this] { EnableMenuItems(); };
  refreshesMenus_ = true;
  // The hand over a choice item or menu button the pointer can choose, the arrow elsewhere.
  if (Globals::CTL) {
    // The handler captures this and uses window_; CloseAll takes it away again.
    Globals::CTL->PointerShape = [this](bool hand) {
      if (hand) {
        InterfaceLib::CURSHand(window_.get());
      } else {
        InterfaceLib::CURSArrow(window_.get());
      }
    };
  }
}

std::string WinMain::Init() {
  try {
    Video1.Visible = false;
    SeqVK = std::make_unique<VKEffectSequence>();
    const int32_t w = Globals::SCR ? Globals::SCR->Width : Width;
    const int32_t h = Globals::SCR ? Globals::SCR->Height : Height;
    const std::string error = SeqVK->Init(w, h);
    if (!error.empty()) return error;
    // Reached only once the transition is ready; a failed Init returns its error with Active
    // untouched.
    TIME.Active = true;
    TIME.Framework.SetPeriod(1);
    TIME.Framework.SetMode(platform::Timer::kModeMultiple);
    Status = PresentStatus::Idle;
    return "";
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so its handler has to come first to give its own
    // message.
    return "クラス初期化失敗(Window.Open:Transition.New)";
  } catch (const std::exception&) {
    return "原因不明のエラー(Window.Open)";
  }
}

void WinMain::CloseAll() {
  for (SuparMovPlayer& player : MP1) {
    player.Stop();
    player.SetMovie(nullptr);
  }
  Video1.NilMovie();
  if (Globals::CTL) Globals::CTL->PointerShape = nullptr;
  TIME.Framework.SetMode(platform::Timer::kModeOff);
  TIME.Framework.SetEnabled(false);
}

void WinMain::Close() {
  if (FullScr) {
    FullScr = false;
    InterfaceLib::FullScreenExit(window_.get(), FullLeft, FullTop);
  }
  SeqVK.reset();
  // Called last, when full screen has been left and the transition released.
  if (OnClosed) OnClosed();
}

void WinMain::TIME_MainEnd(int32_t status) {
  // Runs before the menu refresh, so that the items are judged by the state it leaves.
  t1End(status);
  EnableMenuItems();
}

platform::TextPainter& WinMain::ScreenGraphics() {
  // Made on first use and kept, while the font is set on every call, so changed text settings
  // reach the next drawing.
  if (!graphics_) graphics_ = std::make_unique<platform::TextPainter>(Globals::MGW);
  if (Globals::RAM && Globals::RAM->TEXT) Globals::RAM->TEXT->SetFontToPic(*graphics_);
  return *graphics_;
}
