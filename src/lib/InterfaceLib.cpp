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

// The state changes on the shown window: a window manager withdraws a window that is hidden,
// and a full-screen state set meanwhile is lost when it is shown again.
void FullScreenEnter(platform::GameWindow* window) {
  if (!window) return;
  window->SetFullScreen(true);
  RefreshMenusIfAny();
}

void FullScreenExit(platform::GameWindow* window, int32_t left, int32_t top) {
  if (!window) return;
  window->SetFullScreen(false);
  window->Move(left, top);
  RefreshMenusIfAny();
}

void SystemBeep() { platform::DialogWindow::Beep(); }

}  // namespace InterfaceLib
