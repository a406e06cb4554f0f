#include <cmath>

#include "app/Globals.h"
#include "app/App.h"
#include "player/WinMain.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"

void WinMain::Video1_Open() {
  Video1.Top = -100;
  Video1.VRpan = -1;
  Video1.VRTilt = -1;
}

void WinMain::VideoTick(double now) {
  if (!Video1.Playing()) return;
  if (Video1.Update(now) && Video1.Visible) {
    PutMoviePicture(Video1.Frame(), Video1.Left, Video1.Top);
    RefWin();
  }
  if (Video1.Ended(now)) VideoStop();
}

// The menu buttons stay over the movie, as over every other picture of the screen.
void WinMain::PutMoviePicture(const platform::Picture& picture, int32_t left, int32_t top) {
  BraskPlugWrapper::BPPut(Globals::MGW, picture, left, top);
  if (Globals::CTL) Globals::CTL->MenBPaintOver(Globals::MGW);
}

void WinMain::VideoStop() {
  if (!Video1.Playing()) return;
  Video1.Stop();
  Video1_Stop();
}

void WinMain::Video1_Stop() {
  if (Video1.VRMode) {
    Video1.VRpan = int32_t(std::trunc(Video1.QTVRPan));
    Video1.VRTilt = int32_t(std::trunc(Video1.QTVRTilt));
  } else {
    Video1.VRpan = -1;
    Video1.VRTilt = -1;
  }
  if (Video1.em) {
    // The last picture stays on the screen once the player is hidden, until the scenario
    // draws again.
    const platform::Picture last = Video1.Frame();
    if (!last.IsNull()) {
      PutMoviePicture(last, 0, 0);
      RefWin();
      if (Globals::SCR) BraskPlugWrapper::BPPut(Globals::SCR->GWLays, last, 0, 0);
    }
  }
  Video1.Visible = false;
  mWait(WaitKind::AfterMovie, 200);
}
