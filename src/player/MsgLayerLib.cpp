#include "player/MsgLayerLib.h"

#include "app/Globals.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"

namespace MsgLayerLib {

void MesHide() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return;
  screen->LT[1].Vis = false;
  screen->LT[0].Vis = false;
  screen->RefTxt(Globals::MGW, true);
  if (Globals::WND) Globals::WND->RefWin();
}

void MesAllCLS() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return;
  screen->LT[0].mCLS();
  screen->LT[1].mCLS();
}

}  // namespace MsgLayerLib
