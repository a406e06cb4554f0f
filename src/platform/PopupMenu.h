#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A contextual menu: rows of text, each with or without a check box, and separators, opened at
// the pointer. The chosen row is reported by its text exactly as it was added.
class PopupMenu {
 public:
  static constexpr std::string_view kSeparator = "-";

  // How a row shows a check box: none, empty, or with its mark.
  enum class Check { None, Off, On };

  void Clear() {
    rows_.clear();
    checks_.clear();
  }
  void AddRow(std::string_view text, Check check = Check::None) {
    rows_.emplace_back(text);
    checks_.push_back(check);
  }
  void AddSeparator() { AddRow(kSeparator); }
  // The rows in order, separators as "-".
  const std::vector<std::string>& Rows() const { return rows_; }
  // The check boxes of the rows, in the same order.
  const std::vector<Check>& Checks() const { return checks_; }
  // Opens the menu at the pointer and waits: the chosen row's text, or "" when the menu was
  // dismissed or the application quits.
  std::string Popup() const;

  // Test hook: replaces the user's choice; called with the rows instead of opening the menu.
  static inline std::function<std::string(const std::vector<std::string>&)> WhenPopup;

 private:
  std::vector<std::string> rows_;
  std::vector<Check> checks_;
};

}  // namespace platform
