#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/DialogWindow.h"
#include "platform/TreeList.h"

// The development window's "変数" tab: the local and global variables of the running machine
// and nine system values, in five folders, and the field that changes a local variable.
class IDEVariablesTab {
 public:
  IDEVariablesTab(platform::DialogWindow& window, int page);

  // Rebuilds the five folders, each opened at once.
  void RefreshVarLocal();
  // Appends a row with that text and value: a child while a folder is being opened.
  static void AddSystemVar(platform::TreeList& list, std::string_view name, std::string_view value);
  void ListVar_ExpandRow(int row);
  void ListVar_Change();
  // Return ("\r") or Enter ("\x03") stores the field's text into the selected local
  // variable; other keys change nothing. The key is never consumed.
  bool EditVar_KeyDown(const std::string& key);

  // What the field's text makes of an integer variable: the number as the row shows it, and
  // the value stored, truncated toward zero and held within 32 bits.
  struct IntegerEdit {
    std::string shown;
    int32_t value = 0;
  };
  static IntegerEdit ParseIntegerEdit(std::string_view text);

  // The folders' codes, kept in their hidden third column.
  static constexpr std::string_view kLocalInt = "li";
  static constexpr std::string_view kLocalStr = "ls";
  static constexpr std::string_view kGlobalInt = "gi";
  static constexpr std::string_view kGlobalStr = "gs";
  static constexpr std::string_view kSystem = "sv";

  platform::TreeList ListVar{3};
  int EditVar = -1;
  int StaticText1 = -1;

 private:
  void AddVariableRows(std::string_view code);
  void AddSystemRows();

  platform::DialogWindow& window_;
};
