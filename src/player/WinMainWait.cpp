// The waits and click waits that hold the scenario until something has happened.

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "player/AudioMgr.h"
#include "player/WinMain.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "ui/PrMenuItem.h"

namespace {

// The auto mode counts in units of 40 ms; without the text length it adds 20 of them.
constexpr int64_t kAutoWaitUnit = 40000;
constexpr int64_t kAutoWaitBase = 20;

void DeleteUnusedTemporaries() {
  if (Globals::DSK) Globals::DSK->DelTmp();
}

}  // namespace

bool WinMain::mWait(int32_t kind, int32_t value) {
  switch (kind) {
    case WaitKind::Track:
      if (!Globals::AUD || !Globals::AUD->Playing(value)) return true;
      Status = PresentStatus::TrackWait;
      break;
    case WaitKind::Scroll: Status = PresentStatus::ScrollWait; break;
    case WaitKind::Animation: Status = PresentStatus::AnimationWait; break;
    case WaitKind::MachineTimer: Status = PresentStatus::MachineTimerWait; break;
    case WaitKind::BeforeMovie:
      Status = PresentStatus::BeforeMovie;
      WaitLastSec = App::Time();
      break;
    case WaitKind::AfterMovie:
      Status = PresentStatus::AfterMovie;
      WaitLastSec = App::Time();
      break;
    default:
      return StartTimedWait(value, false);
  }
  DeleteUnusedTemporaries();
  WaitStatus = value;
  TIME.Start(1, 0, true);
  return false;
}

// The timed wait, in 64 bits so that the auto mode's long pages cannot wrap; autoMode marks
// auto mode's own wait, which a click or switching auto off turns into the click wait.
bool WinMain::StartTimedWait(int64_t microSeconds, bool autoMode) {
  WaitIsAuto = autoMode;
  bool goOn = false;
  if (Globals::IsSkipping()) {
    Status = PresentStatus::Idle;
    goOn = true;
  } else {
    Status = PresentStatus::TimedWait;
    WaitLastSec = App::Time();
  }
  DeleteUnusedTemporaries();
  WaitStatus = microSeconds;
  TIME.Start(1, 0, true);
  return goOn;
}

bool WinMain::mClick(bool cursor) {
  ClearKeyBuffer();
  if (Globals::IsSkipping() && Status != PresentStatus::Typing) {
    Status = PresentStatus::Idle;
    return true;
  }
  DeleteUnusedTemporaries();
  const PrMenuItem* menu = Globals::RAM ? Globals::RAM->MENU.get() : nullptr;
  if (menu && menu->kAuto) {
    VoiceStop();
    if (VoicePlayed) {
      VoicePlayed = false;
      return true;
    }
    const int64_t extra = menu->SkpAutoWait;
    if (menu->SkpAutoAsLen) {
      const int64_t length = Globals::SCR ? Globals::SCR->LT[0].TxtAutoLen : 0;
      return StartTimedWait((length + extra) * kAutoWaitUnit, true);
    }
    return StartTimedWait((extra + kAutoWaitBase) * kAutoWaitUnit, true);
  }
  if (!cursor) {
    Status = PresentStatus::ClickWait;
    return false;
  }
  Status = PresentStatus::ClickWaitCursor;
  ScreenMgr* screen = Globals::SCR;
  if (screen) {
    screen->CurSetPos(Globals::MGW);
    if (Globals::CTL) Globals::CTL->Refresh(Globals::MGW, nullptr);
  }
  RefScr();
  const int32_t frameTime = screen ? screen->Cur.FrameTime() : ObjCursor::kFrameTimeMin;
  const int32_t lastFrame = screen ? int32_t(screen->Cur.Frames.size()) - 1 : 0;
  TIME.Start(frameTime, lastFrame < 0 ? 0 : lastFrame, true);
  return false;
}
