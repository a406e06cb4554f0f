/*
 * Lists the script machine's local and global variables and some system values in five folders,
 * and lets the local ones be edited. RefreshVarLocal adds the folders and opens each, which leads
 * through ListVar_ExpandRow to the code that reads the rows from the machine or the memory
 * manager. Selecting an editable row copies its value to the edit field; EditVar_KeyDown then
 * writes the typed value to both the row and the machine's local store. Numbers pass through text
 * on the way, so that row and store agree.
 */
#include "ide/IDEVariablesTab.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "lib/StringLib.h"
#include "vm/VirtualMachine.h"

namespace {

using VariablesPlace = platform::DialogWindow::Place;

// A top-level folder: the label is shown, and the code goes into column 2, where ListVar_ExpandRow
// finds out which rows to add.
struct VarFolder {
  std::string_view label;
  std::string_view code;
};

constexpr std::array<VarFolder, 5> kVarFolders = {{
    {"整数型ローカル変数", IDEVariablesTab::kLocalInt},
    {"文字型ローカル変数", IDEVariablesTab::kLocalStr},
    {"整数型グローバル変数", IDEVariablesTab::kGlobalInt},
    {"文字型グローバル変数", IDEVariablesTab::kGlobalStr},
    {"システム変数", IDEVariablesTab::kSystem},
}};

bool IsVarDigit(char c) { return c >= '0' && c <= '9'; }

// The number the text begins with, as far as it reads as one: blanks, a sign, digits with at
// most one decimal point, and an exponent; "" when it does not begin with a number.
std::string_view LeadingNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  const size_t start = i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  // Counts digits on both sides of the point together, so ".5" and "5." are numbers while "." or a
  // lone sign is not.
  size_t digits = 0;
  while (i < text.size() && IsVarDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsVarDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return {};
  size_t end = i;
  // The exponent belongs to the number only if a digit follows it: "12e+3x" gives "12e+3", but
  // "12e+" gives just "12".
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    if (j < text.size() && IsVarDigit(text[j])) {
      while (j < text.size() && IsVarDigit(text[j])) ++j;
      end = j;
    }
  }
  return text.substr(start, end - start);
}

double ParseVarNumber(std::string_view text) {
  std::string_view number = LeadingNumber(text);
  // std::from_chars takes a leading minus but refuses a plus, so "+5" would otherwise come out as
  // 0.
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double value = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)ptr;
  // Beyond the range of a double the number stands at the nearest end.
  if (ec == std::errc::result_out_of_range) {
    const bool negative = !number.empty() && number.front() == '-';
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  // Text that doesn't begin with a number arrives here as an empty range, which fails to parse and
  // counts as 0.
  return ec == std::errc() ? value : 0;
}

// The shortest text that reads back as the same number: plain digits in the range where
// they stay short, the exponent form beyond it.
std::string GeneralNumberText(double value) {
  std::array<char, 64> text{};
  const double size = std::fabs(value);
  // Zero needs its own test because it lies below the lower bound. 1500000 is written as
  // "1500000", whereas 1e15 is already past the upper bound and becomes "1e+15". Infinity also
  // takes the second form and becomes "inf".
  const bool plain = size == 0 || (size >= 1e-6 && size < 1e15);
  const auto [end, ec] = plain ? std::to_chars(text.data(), text.data() + text.size(), value,
                                               std::chars_format::fixed)
                               : std::to_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() ? std::string(text.data(), end) : "0";
}

// The row's number read back exactly as it was written.
double ReadNumberText(std::string_view text) {
  double value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)ptr;
  return ec == std::errc() ? value : 0;
}

// Drops the fraction towards zero, so -2.7 gives -2. The limits are tested before the cast because
// converting a double outside the range of int32_t is undefined behaviour; larger values stop at
// the nearest limit, and NaN gives 0.
int32_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  const double t = std::trunc(value);
  if (t >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (t <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(t);
}

}  // namespace

IDEVariablesTab::IDEVariablesTab(platform::DialogWindow& window, int page) : window_(window) {
  // The two visible columns share the full width, which leaves the folder code in column 2 unseen.
  ListVar.SetColumnWidths("30%,70%");
  StaticText1 = window.AddLabel(VariablesPlace{8, 454, 60, 20}, "値の編集：", {}, page);
  EditVar = window.AddLineField(VariablesPlace{75, 454, 478, 22}, page);
  const int list = window.AddTreeList(VariablesPlace{8, 75, 545, 375}, ListVar, page);
  window.Anchor(list, true, true, true, true);
  window.Anchor(StaticText1, true, false, false, true);
  window.Anchor(EditVar, true, false, true, true);
  // The field stays disabled until ListVar_Change finds an editable row selected.
  window.SetEnabled(EditVar, false);
  ListVar.ExpandRow = [this](int row) { ListVar_ExpandRow(row); };
  ListVar.Change = [this] { ListVar_Change(); };
}

// The row may show more than the store can hold: "2.7abc" shows "2.7" and stores 2, and "1e999"
// shows "inf" and stores 2147483647.
IDEVariablesTab::IntegerEdit IDEVariablesTab::ParseIntegerEdit(std::string_view text) {
  IntegerEdit edit;
  edit.shown = GeneralNumberText(ParseVarNumber(text));
  // The stored value is read back from the row's text, so the two always agree.
  edit.value = TruncateToInt32(ReadNumberText(edit.shown));
  return edit;
}

void IDEVariablesTab::RefreshVarLocal() {
  ListVar.SetVisible(false);
  ListVar.RemoveAllRows();
  for (const VarFolder& folder : kVarFolders) {
    ListVar.AddFolder(folder.label);
    const int row = ListVar.LastIndex();
    ListVar.SetCellBold(row, 0, true);
    // The code must be in place before the folder is opened, since ListVar_ExpandRow decides by it
    // what to add; without it the folder would stay empty.
    ListVar.SetCell(row, 2, folder.code);
    ListVar.SetExpanded(row, true);
  }
  ListVar.SetVisible(true);
}

void IDEVariablesTab::AddSystemVar(platform::TreeList& list, std::string_view name,
                                   std::string_view value) {
  list.AddRow(name);
  list.SetCell(list.LastIndex(), 1, value);
}

void IDEVariablesTab::ListVar_ExpandRow(int row) {
  const std::string code = ListVar.Cell(row, 2);
  for (const std::string_view known : {kLocalInt, kLocalStr, kGlobalInt, kGlobalStr}) {
    // StrCmp is true when the texts match, unlike the C function strcmp.
    if (StringLib::StrCmp(code, known)) return AddVariableRows(known);
  }
  if (StringLib::StrCmp(code, kSystem)) AddSystemRows();
}

void IDEVariablesTab::AddVariableRows(std::string_view code) {
  VirtualMachine* vm = Globals::CPU;
  if (!vm) return;
  const bool local = code == kLocalInt || code == kLocalStr;
  const bool integers = code == kLocalInt || code == kGlobalInt;
  const Var& store = local ? vm->cV : vm->gV;
  const std::vector<std::string>& names = integers ? store.IntKeys() : store.StrKeys();
  // A blank after the sign marks a global: a local integer reads "%hp", a global one "% hp".
  // EditVar_KeyDown takes the variable's name and type back from this text, so the two must change
  // together.
  const std::string prefix = std::string(integers ? "%" : "$") + (local ? "" : " ");
  const size_t n = names.size();
  for (size_t i = 0; i < n; ++i) {
    ListVar.AddRow(prefix + names[i]);
    const int added = ListVar.LastIndex();
    if (integers) {
      // The value store may be shorter than the list of names; a name without a slot shows 0, or
      // empty text for a string.
      ListVar.SetCell(added, 1, i < store.vInt.size() ? StringLib::StrInt(store.vInt[i]) : "0");
    } else {
      ListVar.SetCell(added, 1, i < store.vStr.size() ? store.vStr[i] : "");
    }
    // This mark alone opens the edit field for a row, so globals and system values can only be
    // looked at.
    if (local) ListVar.SetCellEditable(added, 1, true);
  }
}

void IDEVariablesTab::AddSystemRows() {
  MemoryMgr* ram = Globals::RAM;
  if (!ram) return;
  AddSystemVar(ListVar, "*PlayerLastName", ram->PLYR->LstName.Value);
  AddSystemVar(ListVar, "*DefaultLastName", ram->PLYR->LstName.Origin);
  AddSystemVar(ListVar, "*PlayerFirstName", ram->PLYR->FstName.Value);
  AddSystemVar(ListVar, "*DefaultFirstName", ram->PLYR->FstName.Origin);
  AddSystemVar(ListVar, "&Rnd", StringLib::StrInt(ram->VMAC->RndMax));
  AddSystemVar(ListVar, "&Dialog", ram->VMAC->Inputed);
  AddSystemVar(ListVar, "&SaveTxt", ram->SAVE->ComSave);
  AddSystemVar(ListVar, "&LoadBuffer.Txt", ram->SAVE->LBuf.Com);
  AddSystemVar(ListVar, "*LoadBuffer.Date.Format", ram->SaveSet->DateFormat);
}

void IDEVariablesTab::ListVar_Change() {
  const int row = ListVar.Selected();
  // Folders, globals and system rows fail this test, as does an empty selection; the field is then
  // emptied and disabled, so no earlier value stays in it.
  if (row >= 0 && ListVar.CellEditable(row, 1)) {
    window_.SetFieldText(EditVar, ListVar.Cell(row, 1));
    window_.SetEnabled(EditVar, true);
    window_.FocusControl(EditVar);
    return;
  }
  window_.SetFieldText(EditVar, "");
  window_.SetEnabled(EditVar, false);
}

bool IDEVariablesTab::EditVar_KeyDown(const std::string& key) {
  // Other keys leave the row and the store as they are; typed text is taken over only on one of
  // these two.
  if (key != "\r" && key != "\x03") return false;
  const int row = ListVar.Selected();
  VirtualMachine* vm = Globals::CPU;
  if (row < 0 || !vm) return false;
  const std::string name = ListVar.Cell(row, 0);
  // The name is looked up again at each commit, because the store may have changed since the list
  // was filled.
  const int32_t index = vm->cV.vIndex(name, false);
  // Only a local variable that the store holds is written, and only within its slots.
  const bool integer = !name.empty() && name.front() == '%';
  const bool text = !name.empty() && name.front() == '$';
  const std::string typed = window_.FieldText(EditVar);
  if (integer && index >= 0) {
    const IntegerEdit edit = ParseIntegerEdit(typed);
    // The row gets the normalized number and not the typed text, so " +007" becomes "7".
    ListVar.SetCell(row, 1, edit.shown);
    vm->cV.CalcInt(0, index, edit.value);
  } else if (text && index >= 0) {
    ListVar.SetCell(row, 1, typed);
    vm->cV.CalcStr(0, index, typed);
  }
  // The focus returns to the list even if the variable was not found and nothing was written.
  ListVar.Focus();
  return false;
}
