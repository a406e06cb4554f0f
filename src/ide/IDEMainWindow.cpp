/*
 * Shows the game's main window, once both the global object and its window exist.
 */
#include "ide/IDEMainWindow.h"

#include "app/Globals.h"
#include "player/WinMain.h"

namespace IDEMainWindow {

void ShowMain() {
  if (Globals::WND && Globals::WND->Window()) Globals::WND->Window()->Show();
}

}  // namespace IDEMainWindow
