/*
 * Changes both message windows together; the two hiding routines then compose the screen into
 * Globals::MGW before the main window shows it. Without a screen manager each routine does
 * nothing, and without a main window the picture is still composed.
 */
#include "player/MsgLayerLib.h"

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrText.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"

namespace MsgLayerLib {

void MesHide() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return;
  screen->LT[1].Vis = false;
  screen->LT[0].Vis = false;
  screen->RefTxt(Globals::MGW, true);
  if (Globals::WND) Globals::WND->RefWin();
}

void MesHideTextOnly() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return;
  screen->LT[0].VisTxt = false;
  screen->LT[1].VisTxt = false;
  screen->RefTxt(Globals::MGW, true);
  if (Globals::WND) Globals::WND->RefScr();
}

void MesAutoColor() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen || !Globals::RAM || !Globals::RAM->TEXT) return;
  const auto& colours = Globals::RAM->TEXT->LineCol;
  const auto found = colours.find(TextRenderingLib::TSeqGetRawTxt(&screen->LT[1].Seq));
  // A speaker without a colour entry leaves both windows as they are.
  if (found == colours.end()) return;
  for (ObjTxtLayer& window : screen->LT) {
    for (StyledChar& c : window.Seq.Char) {
      // Each window is compared with its own default, so a character already coloured otherwise
      // keeps its colour.
      if (c.tColor == window.CSS.fColor) c.tColor = found->second;
    }
  }
}

void MesAllCLS() {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return;
  screen->LT[0].mCLS();
  screen->LT[1].mCLS();
}

}  // namespace MsgLayerLib
