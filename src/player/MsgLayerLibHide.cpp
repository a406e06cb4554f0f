#include "app/Globals.h"
#include "player/MsgLayerLib.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"

namespace MsgLayerLib {

// Before a draw the old screen loses its text at once, so that the transition starts from
// the frames alone.
void MesHideTextOnly() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return;
  screen->LT[0].VisTxt = false;
  screen->LT[1].VisTxt = false;
  screen->RefTxt(Globals::MGW, true);
  if (Globals::WND) Globals::WND->RefScr();
}

}  // namespace MsgLayerLib
