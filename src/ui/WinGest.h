#pragma once

#include <memory>
#include <string>

#include "platform/DialogWindow.h"

// The system report window that F12 shows: an ordinary window, not a dialog, so the game goes
// on behind it. One instance lives from its first use to quit; Escape or its close box hides it.
class WinGest {
 public:
  static WinGest& Instance();

  // Shows the window in front with a freshly built report.
  void ShowReport();
  std::string Text() const { return window_.ViewText(); }
  platform::DialogWindow& Window() { return window_; }

 private:
  WinGest();
  platform::DialogWindow window_{platform::DialogWindow::Kind::Document};
};
