#include "lib/InterfaceLib.h"

#include "platform/DialogWindow.h"
#include "platform/GameWindow.h"
#include "platform/Keyboard.h"

namespace InterfaceLib {

namespace {

void RefreshMenusIfAny() {
  if (RefreshMenus) RefreshMenus();
}

}  // namespace

bool IsOptAltKey() { return platform::Keyboard::AltDown(); }

void CURSArrow(platform::GameWindow* window) {
  if (MouseState == 0) return;
  if (window) window->SetCursor(platform::GameWindow::Cursor::Arrow);
  MouseState = 0;
}

void CURSHand(platform::GameWindow* window) {
  if (MouseState == kHandCursor) return;
  if (window) window->SetCursor(platform::GameWindow::Cursor::Hand);
  MouseState = kHandCursor;
}

void CURSHide() {
  if (PointerWindow) PointerWindow->HidePointer();
}

void FullScreenEnter(platform::GameWindow* window) {
  if (!window) return;
  window->Hide();
  window->SetFullScreen(true);
  window->Show();
  RefreshMenusIfAny();
}

void FullScreenExit(platform::GameWindow* window, int32_t left, int32_t top) {
  if (!window) return;
  window->Hide();
  window->SetFullScreen(false);
  window->Move(left, top);
  window->Show();
  RefreshMenusIfAny();
}

void SystemBeep() { platform::DialogWindow::Beep(); }

}  // namespace InterfaceLib
