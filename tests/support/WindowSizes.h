#pragma once

// The sizes a window sizing sets together: the main window's, the screen's and the composed
// window picture's, written "w x h, w x h, w x h", so that one comparison shows which of the
// three a load or a sizing left behind.

#include <cstdint>
#include <string>

#include "app/Globals.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"

namespace testsupport {

inline std::string WindowSizes(const WinMain& window, const ScreenMgr& screen) {
  return std::to_string(window.Width) + " x " + std::to_string(window.Height) + ", " +
         std::to_string(screen.Width) + " x " + std::to_string(screen.Height) + ", " +
         std::to_string(Globals::MGW.Width()) + " x " + std::to_string(Globals::MGW.Height());
}

// What WindowSizes shows when all three are `w` x `h`.
inline std::string WindowSizes(int32_t w, int32_t h) {
  const std::string one = std::to_string(w) + " x " + std::to_string(h);
  return one + ", " + one + ", " + one;
}

}  // namespace testsupport
