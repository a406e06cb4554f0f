// The click's way out of the auto and skip modes, until the command model's own arrives.

#include "app/Globals.h"
#include "player/WinMain.h"
#include "ui/PrMenuItem.h"

void PrMenuItem::StopAutoSkip() {
  if (kAuto) {
    kAuto = false;
  } else if (kNextSel) {
    kNextSel = false;
  } else if (kNextRead) {
    kNextRead = false;
  }
  if (Globals::WND) Globals::WND->EnableMenuItems();
}
