/*
 * Asks the player for one line of text. Init() fills the dialog before it is shown, "OK" hides it,
 * and Text() then reads the field. While it exists, the dialog hooks its own callbacks into a menu
 * bar it does not own, and the destructor unhooks them again.
 */
#include "ui/WinName.h"

#include "app/Globals.h"
#include "lib/TextEncodingLib.h"
#include "player/WinMain.h"
#include "ui/MenuBars.h"

namespace {

using Place = platform::DialogWindow::Place;

}  // namespace

WinName::WinName() : WinTemplate(platform::DialogWindow::Kind::Modal) {
  platform::DialogWindow& window = Window();
  window.SetTitle("入力");
  window.SetSize(320, 100);
  window.AddStaticText(Place{20, 8, 280, 22}, false);
  window.AddEditField(Place{20, 37, 280, 22}, kTextFont);
  const int ok = window.AddButton(Place{110, 69, 100, 20}, "OK");
  window.SetDefaultButton(ok);
  window.ButtonAction = [this](int) { PushButton1_Action(); };
  Open();
}

void WinName::Opening() {
  MenuBar = &MenuNameMac();
  MenuBar->EnableItems = [this] { EnableMenuItems(); };
  MenuBar->Action = [this](const std::string& name) { return MenuAction(name); };
  // Hidden only when a game window exists and is in full screen.
  MenuBar->SetVisible(!(Globals::WND && Globals::WND->FullScr));
  Window().ShowMenuBar(*MenuBar);
  Window().FocusEdit();
}

WinName::~WinName() {
  // Both callbacks capture this dialog, so left in place they would point at a destroyed object.
  if (MenuBar) {
    MenuBar->EnableItems = nullptr;
    MenuBar->Action = nullptr;
  }
}

void WinName::EnableMenuItems() {
  if (Globals::RAM && Globals::WND) Globals::WND->SetMenuStr();
  if (platform::MenuBar::Item* all = MenuBar ? MenuBar->Find("EditAll") : nullptr) {
    all->enabled = !Window().EditText().empty();
  }
  // Follows the change to "EditAll", so that the bar is synchronised with the new state.
  if (MenuBar) MenuBar->Sync();
}

bool WinName::MenuAction(const std::string& name) {
  // False tells the caller that the name was not handled here.
  if (name != "EditAll") return false;
  EditAll_Action();
  return true;
}

void WinName::EditAll_Action() { Window().SelectAllEdit(); }

void WinName::Init(const std::string& prompt, int32_t maxLen, const std::string& defaultText) {
  platform::DialogWindow& window = Window();
  window.SetStaticText(prompt);
  window.SetEditLimit(maxLen);
  window.SetEditText(TextEncodingLib::TecSetUTF8(defaultText));
  // Must follow the text it selects.
  window.SelectAllEdit();
}

std::string WinName::Text() const { return Window().EditText(); }

void WinName::PushButton1_Action() { Hide(); }
