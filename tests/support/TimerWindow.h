#pragma once

#include "player/WinMain.h"

namespace testsupport {

// A main window that records how the dialogs stop and restart its step timer.
class TimerWindow : public WinMain {
 public:
  void PauseTimer() override {
    ++pauses;
    running = false;
  }
  void ResumeTimer() override {
    ++resumes;
    running = true;
  }

  int pauses = 0;
  int resumes = 0;
  bool running = true;
};

}  // namespace testsupport
