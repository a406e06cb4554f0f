/*
 * Dresses one two-button modal dialog as an error, a caution or a notice. The preparing calls set
 * the captions, text, mode and icon but do not show the window, which is left to the caller. The
 * button action later reads the same mode to tell a quit from a plain dismissal.
 */
#include "ui/WinError.h"

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "lib/TextEncodingLib.h"

namespace {

using Place = platform::DialogWindow::Place;

constexpr int kQuit = 0;      // "終了" or "OK": default and cancel button
constexpr int kContinue = 1;  // "継続", a development-mode error only

}  // namespace

WinError::WinError() : WinTemplate(platform::DialogWindow::Kind::Modal) {
  platform::DialogWindow& window = Window();
  window.SetSize(368, 98);
  window.AddStaticText(Place{76, 8, 276, 56}, true);
  window.AddButton(Place{268, 70, 90, 20}, "終了");
  window.AddButton(Place{160, 70, 90, 20}, "継続");
  window.SetDefaultButton(kQuit);
  window.SetCancelButton(kQuit);
  window.ButtonAction = [this](int index) { PushButton1_Action(index); };
  Paint();
  Open();
}

void WinError::Opening() {
  Window().SetButtonEnabled(kContinue, false);
  Window().SetButtonVisible(kContinue, false);
}

void WinError::Error(const std::string& message) {
  platform::DialogWindow& window = Window();
  window.SetButtonCaption(kQuit, "終了");
  // The second button stays as Opening() left it, hidden and disabled, unless a DSK exists and its
  // IsVKD is false.
  if (Globals::DSK && !Globals::DSK->IsVKD) {
    window.SetButtonCaption(kContinue, "継続");
    window.SetButtonEnabled(kContinue, true);
    window.SetButtonVisible(kContinue, true);
  }
  SetMessage(message);
  Mode = true;
  // Comes after the mode is set, because the icon is chosen from it.
  Paint();
}

void WinError::Caution(const std::string& message) {
  Window().SetButtonCaption(kQuit, "OK");
  SetMessage(message);
  Mode = false;
  Paint();
}

void WinError::Notice(const std::string& message) {
  // Set before Caution(), which paints with this icon.
  icon_ = platform::DialogWindow::Icon::Information;
  Caution(message);
}

void WinError::PushButton1_Action(int index) {
  // An error's first button quits; a caution's "OK" and "継続" only hide the window.
  if (index == kQuit && Mode) App::AppQuit();
  Hide();
}

void WinError::Paint() {
  using Icon = platform::DialogWindow::Icon;
  Window().SetIcon(Mode ? Icon::Stop : icon_, 21, 9);
}

void WinError::SetMessage(const std::string& message) {
  Window().SetStaticText(TextEncodingLib::TecSetUTF8(message));
}
