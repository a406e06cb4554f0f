#include "ui/InstallDialogWindows.h"

#include <string>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "ui/WinError.h"
#include "vm/VirtualMachine.h"

namespace {

// In the development mode the author learns where the run failed: the key of the last anchor
// the machine passed goes on a line of its own under the message. Early in start-up there
// is no machine yet, and the message stands alone.
std::string WithPosition(const std::string& message) {
  if (!Globals::DSK || Globals::DSK->IsVKD || !Globals::CPU) return message;
  return message + std::string(WinTemplate::kLineEnd) + Globals::CPU->SNA.CurPtr.Anc;
}

void ShowError(const std::string& message) {
  platform::DialogWindow::Beep();
  WinError window;
  window.Error(WithPosition(message));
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
