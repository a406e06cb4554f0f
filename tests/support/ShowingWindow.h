#pragma once

#include <string>
#include <vector>

#include "player/WinMain.h"

namespace testsupport {

// The real main window, recording how it shows the screen: "RefScr", and "RefWin x y" with
// the place of the screen picture at that moment.
class ShowingWindow : public WinMain {
 public:
  void RefScr() override { calls.push_back("RefScr"); }
  void RefWin() override {
    calls.push_back("RefWin " + std::to_string(GWX) + " " + std::to_string(GWY));
  }
  std::vector<std::string> calls;
};

}  // namespace testsupport
