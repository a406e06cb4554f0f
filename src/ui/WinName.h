#pragma once

#include <cstdint>
#include <string>

#include "platform/MenuBar.h"
#include "ui/WinTemplate.h"

// The dialog in which the player types one line, typically the hero's name: a prompt, the
// edit field and "OK". There is no way to cancel: the dialog ends only through "OK" (or
// Return and Enter, which press it).
class WinName final : public WinTemplate {
 public:
  WinName();
  ~WinName() override;

  // Called once before the window is shown: the prompt, the typing limit in characters
  // (0 or less: none) and the text the field starts with, selected so that the first
  // keystroke replaces it. A longer default text stays whole in the field.
  void Init(const std::string& prompt, int32_t maxLen, const std::string& defaultText);
  // The field's text as it stands.
  std::string Text() const;
  // "OK": ends the modal wait.
  void PushButton1_Action();

  // The menu bar installed when the window opens, with the Edit menu; the edit field serves
  // undo, cut, copy, paste and clear itself.
  platform::MenuBar* MenuBar = nullptr;
  // Enables "select all" while the field holds text, and nothing else of the bar's own.
  void EnableMenuItems();
  bool MenuAction(const std::string& name);
  void EditAll_Action();

 private:
  void Opening() override;
};
