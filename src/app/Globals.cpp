#include "app/Globals.h"

#include <memory>

#include "files/MemoryMgr.h"
#include "platform/KeyState.h"
#include "player/WinMain.h"
#include "ui/PrMenuItem.h"

namespace Globals {

namespace {

std::unique_ptr<WinMain> mainWindow;

}  // namespace

std::string InitWindow(int32_t width, int32_t height) {
  if (!WND) {
    mainWindow = std::make_unique<WinMain>();
    WND = mainWindow.get();
    if (!WinMain::PendingTitle.empty()) WND->SetTitle(WinMain::PendingTitle);
  }
  WND->SetScreenSize(width, height);
  return "";
}

bool IsSkipping() {
  const bool skipMode = RAM && (RAM->MENU->kNextSel || RAM->MENU->kNextRead);
  return skipMode || platform::ShiftKeyDown();
}

}  // namespace Globals
