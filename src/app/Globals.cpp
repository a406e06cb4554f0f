#include "app/Globals.h"

#include <memory>

#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "platform/Keyboard.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
#include "ui/MenuBars.h"
#include "ui/PrMenuItem.h"

namespace Globals {

namespace {

std::unique_ptr<WinMain> mainWindow;

}  // namespace

std::string InitWindow(int32_t width, int32_t height) {
  if (SCR) {
    const std::string error = SCR->Init(width, height);
    if (!error.empty()) return error;
  }
  if (!WND) {
    mainWindow = std::make_unique<WinMain>();
    WND = mainWindow.get();
    // A packaged game shows the player's bar; a development run keeps the developer items.
    WND->InstallMenuBar(DSK && DSK->IsVKD ? MenuMain() : MenuMainDev());
    if (!WinMain::PendingTitle.empty()) WND->SetTitle(WinMain::PendingTitle);
  }
  WND->SetScreenSize(width, height);
  return "";
}

bool IsSkipping() {
  const bool skipMode = RAM && (RAM->MENU->kNextSel || RAM->MENU->kNextRead);
  return skipMode || platform::Keyboard::ShiftDown();
}

}  // namespace Globals
