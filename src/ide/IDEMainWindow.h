#pragma once

// The development window's way back to the game: shows the main window and brings it to the
// front; nothing without one.
namespace IDEMainWindow {

void ShowMain();

}  // namespace IDEMainWindow
