/*
 * Shows the application's errors, cautions and notices in modal windows, each built for one
 * message, through handlers that replace whatever App's three hooks held.
 */
#include "ui/InstallDialogWindows.h"

#include <string>

#include "app/App.h"
#include "ui/WinError.h"

namespace {

void ShowError(const std::string& message) {
  platform::DialogWindow::Beep();
  WinError window;
  // Only errors go through App::WithPosition; cautions and notices pass their text unchanged.
  window.Error(App::WithPosition(message));
  window.ShowModal();
}

void ShowCaution(const std::string& message) {
  platform::DialogWindow::Beep();
  WinError window;
  window.Caution(message);
  window.ShowModal();
}

// News is no alarm: no alert sound.
void ShowNotice(const std::string& message) {
  WinError window;
  window.Notice(message);
  window.ShowModal();
}

}  // namespace

void InstallDialogWindows() {
  App::ErrorWindow = ShowError;
  App::CautionWindow = ShowCaution;
  App::NoticeWindow = ShowNotice;
}
