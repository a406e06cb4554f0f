// The development window's jump takes the game away from whatever it waits at.

#include "app/Globals.h"
#include "player/MsgLayerLib.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"

namespace {

bool IsMovieState(int32_t s) {
  return s == PresentStatus::BeforeMovie || s == PresentStatus::Movie ||
         s == PresentStatus::AfterMovie;
}

}  // namespace

void WinMain::CloseVideo() {
  VideoStop();
  Video1.Visible = false;
  Video1.CloseMovie();
}

// Each state ends as its own end ends it (the cursor erased, the transition's end picture
// whole, the movie stopped, the back log closed), short of resuming the machine; what every
// wait leaves behind (the choice, the page, the timer's run) goes for all of them.
void WinMain::LeaveForJump() {
  const int32_t s = Status;
  if (PresentStatus::IsScreenEffect(s)) {
    EndScreenEffect();
  } else if (PresentStatus::IsTransition(s)) {
    EndTransitionPicture();
  } else if (s == PresentStatus::ClickWaitCursor) {
    EndClickWait();
  } else if (s == PresentStatus::BackLog) {
    CloseBackLog();
  } else if (IsMovieState(s)) {
    CloseVideo();
  }
  TIME.Forget();
  Status = PresentStatus::Idle;
  RemoveChoice();
  // The page as the layers and the cleared windows make it, as a load makes it: nothing the
  // wait drew over the layers (a movie's last picture) or over the window picture (a choice's
  // lines or buttons, the cursor) stays for the next page.
  if (Globals::SCR) Globals::SCR->RefAll(Globals::MGW, true);
  RefWin();
}
