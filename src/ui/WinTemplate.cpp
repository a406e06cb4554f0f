/*
 * Pauses the main window's timer while a dialog is open and tracks the dialogs that hold back the
 * game's input. Open takes a timer share, joins pausing_ unless the dialog follows activation,
 * then calls Opening. Close undoes this once, also from the destructor.
 */
#include "ui/WinTemplate.h"

#include <vector>

#include "app/Globals.h"
#include "player/WinMain.h"

WinTemplate::WinTemplate(platform::DialogWindow::Kind kind)
    : window_(std::make_unique<platform::DialogWindow>(kind)) {}

WinTemplate::~WinTemplate() { Close(); }

void WinTemplate::Open() {
  open_ = true;
  // In full screen the menu bar stays hidden: a dialog shows none of its own, and the menus
  // are refreshed for it.
  if (Globals::WND && Globals::WND->FullScr) Globals::WND->EnableMenuItems();
  HoldTimer();
  if (!followsActivation_) {
    pausing_.push_back(this);
    if (owner_) {
      window_->StayAbove(*owner_);
    } else if (Globals::WND && Globals::WND->Window()) {
      window_->StayAbove(*Globals::WND->Window());
    }
  }
  Opening();
}

// before_ saves the previous owner, so nested scopes restore it from the inside out.
WinTemplate::DialogsAbove::DialogsAbove(platform::DialogWindow& owner) : before_(owner_) {
  owner_ = &owner;
}

WinTemplate::DialogsAbove::~DialogsAbove() { owner_ = before_; }

bool WinTemplate::PausingWindow(bool front) {
  if (pausing_.empty()) return false;
  platform::DialogWindow& window = *pausing_.back()->window_;
  if (front && window.Visible()) window.Show();
  return true;
}

void WinTemplate::ShowModal() { window_->ShowModal(); }

void WinTemplate::Show() { window_->Show(); }

void WinTemplate::Hide() { window_->Hide(); }

void WinTemplate::Close() {
  if (!open_) return;
  open_ = false;
  // Removes this dialog wherever it stands, so dialogs may close in any order and back() stays the
  // last opened of those left.
  std::erase(pausing_, this);
  window_->Hide();
  ReleaseTimer();
}

void WinTemplate::HoldTimer() {
  if (holdsTimer_ || !Globals::WND) return;
  holdsTimer_ = true;
  Globals::WND->PauseTimer();
}

void WinTemplate::ReleaseTimer() {
  if (!holdsTimer_) return;
  holdsTimer_ = false;
  if (Globals::WND) Globals::WND->ResumeTimer();
}
