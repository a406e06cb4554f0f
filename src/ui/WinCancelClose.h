#pragma once

#include <cstdint>
#include <string>

#include "ui/WinTemplate.h"

// The question before the player's window closes on unsaved progress: quit without saving,
// cancel, or save. Made anew for every close that needs it.
class WinCancelClose final : public WinTemplate {
 public:
  // The answers, as the buttons' indexes.
  static constexpr int32_t kQuit = 0;
  static constexpr int32_t kCancel = 1;
  static constexpr int32_t kSave = 2;

  WinCancelClose();
  ~WinCancelClose() override;
  // The question while it is open; none otherwise.
  static WinCancelClose* Current() { return current_; }

  // The index of the button that ended the dialog; kQuit when it opens.
  int32_t SelectedIndex = kQuit;
  // Any of the three buttons: records its index and ends the modal wait.
  void PushButton1_Action(int index);
  // The second text: where "save" writes, or what not saving loses.
  std::string Explanation() const;
  int ExplanationId() const { return explanation_; }

 private:
  void Opening() override;
  int explanation_ = -1;
  static inline WinCancelClose* current_ = nullptr;
};
