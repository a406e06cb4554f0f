#include "ui/WinName.h"

#include "lib/TextEncodingLib.h"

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

void WinName::Opening() { Window().FocusEdit(); }

void WinName::Init(const std::string& prompt, int32_t maxLen, const std::string& defaultText) {
  platform::DialogWindow& window = Window();
  window.SetStaticText(prompt);
  window.SetEditLimit(maxLen);
  window.SetEditText(TextEncodingLib::TecSetUTF8(defaultText));
  window.SelectAllEdit();
}

std::string WinName::Text() const { return Window().EditText(); }

void WinName::PushButton1_Action() { Hide(); }
