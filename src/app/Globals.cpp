#include "app/Globals.h"

#include <memory>

#include "app/App.h"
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
  // A packaged game shows the player's bar; a development run keeps the developer items.
  WND->InstallMenuBar(DSK && DSK->IsVKD ? MenuMain() : MenuMainDev());
  const std::string error = window->Init();
  if (!error.empty()) {
    WND = nullptr;
    return error;
  }
  mainWindow = std::move(window);
  // Closing the main window ends the program, through the one orderly quit.
  WND->OnClosed = [] { App::AppQuit(); };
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

bool SkipModeOn() { return RAM && (RAM->MENU->kNextSel || RAM->MENU->kNextRead); }

bool IsSkipping() { return SkipModeOn() || platform::Keyboard::ShiftDown(); }

}  // namespace Globals
