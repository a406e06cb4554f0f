#pragma once

#include "platform/GameWindowEvents.h"

namespace testsupport {

// A game window's owner that lets every event pass: for tests of the window alone.
class QuietWindowEvents : public platform::GameWindowEvents {
 public:
  void WindowMouseDown(int, int, bool) override {}
  void WindowMouseDrag(int, int) override {}
  void WindowMouseUp(int, int) override {}
  void WindowMouseMove(int, int) override {}
  void WindowKeyDown(const platform::KeyPress&) override {}
  void WindowWheel(int) override {}
  void WindowActivate(bool) override {}
  bool WindowCloseRequest() override { return true; }
};

}  // namespace testsupport
