#include "app/Globals.h"

#include <memory>

#include "files/MemoryMgr.h"
#include "platform/Keyboard.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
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
  if (WND) {
    WND->SetScreenSize(width, height);
    return "";
  }
  // The window is made hidden, started, then sized, titled, centred and shown.
  auto window = std::make_unique<WinMain>();
  window->Width = width;
  window->Height = height;
  window->Layout();
  window->CreateControls();
  WND = window.get();
  const std::string error = window->Init();
  if (!error.empty()) {
    WND = nullptr;
    return error;
  }
  mainWindow = std::move(window);
  if (!WinMain::PendingTitle.empty()) WND->SetTitle(WinMain::PendingTitle);
  WND->SetScreenSize(width, height);
  if (WND->Window()) WND->Window()->Show();
  WND->ClearKeyBuffer();
  return "";
}

void ReleaseWindow() {
  if (mainWindow && WND == mainWindow.get()) WND = nullptr;
  mainWindow.reset();
}

bool IsSkipping() {
  const bool skipMode = RAM && (RAM->MENU->kNextSel || RAM->MENU->kNextRead);
  return skipMode || platform::Keyboard::ShiftDown();
}

}  // namespace Globals
