// The on-screen menu buttons' pointer tracking in its least form, until the compositor's own
// arrives.

#include "lib/InterfaceLib.h"
#include "screen/ControlMgr.h"

bool ControlMgr::ControlsEvent(int32_t x, int32_t y, platform::GameWindow* window,
                               platform::Picture& picture, bool press) {
  const int32_t count = int32_t(MenB.size());
  int32_t hit = -1;
  for (int32_t i = 0; i < count; ++i) {
    const ObjSelButton& button = MenB[size_t(i)];
    // The loop goes on after a hit, so where buttons 1 and 3 overlap, 3 wins.
    if (button.MenBActive() && button.Ena && button.WithinMask(x, y)) hit = i;
  }
  bool painted = false;
  // The bound on count keeps an index left from a longer list from reaching past the end.
  if (hit != MenBIndex && MenBIndex >= 0 && MenBIndex < count) {
    MenB[size_t(MenBIndex)].Draw(0, picture);
    painted = true;
  }
  MenBIndex = hit;
  // Both flags are set anew on each call, so a call that hits no button clears them.
  ControlOvered = hit >= 0;
  ControlPushed = press && hit >= 0;
  if (hit < 0) {
    InterfaceLib::CURSArrow(window);
    return painted;
  }
  InterfaceLib::CURSHand(window);
  // Drawn even when the hit is unchanged, so a button pressed in state 2 returns to 1 on the next
  // call without a press.
  MenB[size_t(hit)].Draw(press ? 2 : 1, picture);
  return true;
}

void ControlMgr::RefreshOnMes(platform::Picture& picture, const platform::Picture& background) {
  Refresh(picture, &background);
}
