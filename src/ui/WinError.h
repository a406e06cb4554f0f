#pragma once

#include <string>

#include "ui/WinTemplate.h"

// The window that shows an error text: a stop icon and the quitting button for an error
// after which the application cannot go on, a caution icon and "OK" for a warning. In the
// development mode an error also offers "継続", which dismisses the window; the application
// quits either way.
class WinError final : public WinTemplate {
 public:
  // True for an error, false for a caution.
  bool Mode = false;

  WinError();

  // Prepares the window for an error (App::DlgError only).
  void Error(const std::string& message);
  // Prepares the window for a caution (App::DlgCaution only).
  void Caution(const std::string& message);
  // A caution with the information icon, for news that is no warning (App::DlgNotice only).
  void Notice(const std::string& message);
  // Both buttons share this action: 0 is "終了" or "OK", 1 is "継続". The error's "終了"
  // starts the quit from within the window; every button then dismisses it.
  void PushButton1_Action(int index);

 private:
  platform::DialogWindow::Icon icon_ = platform::DialogWindow::Icon::Caution;

  void Opening() override;
  // Shows the icon of the mode.
  void Paint();
  void SetMessage(const std::string& message);
};
