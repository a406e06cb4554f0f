// The variables tab: its five folders, the rows of each store, the system values, and the
// edit of a local variable through the field below the list.

#include "ide/IDEVariablesTab.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "IDEFixture.h"

namespace {

using idetest::IDEFixture;
using Rows = std::vector<std::string>;

// The field is read as a leading number. Blanks before it are skipped and reading stops at the
// first character that cannot continue it, so "  7 apples" gives 7, "2e" gives 2, and "abc" or an
// empty field gives 0. The shown text is that number written out again, so "1e3" becomes 1000 and
// "+5" becomes 5. The stored value drops the fraction toward zero: -3.9 is stored as -3, not -4.
TEST(IDEVariablesEdit, TheFieldsTextAsAnIntegerVariableTakesIt) {
  struct Case {
    std::string typed, shown;
    int32_t stored;
  };
  const std::vector<Case> cases = {
      {"abc", "0", 0},
      {"12.7", "12.7", 12},
      {"-3.9", "-3.9", -3},
      {"42", "42", 42},
      {"  7 apples", "7", 7},
      {"+5", "5", 5},
      {"1e3", "1000", 1000},
      {"2e", "2", 2},
      {".5", "0.5", 0},
      {"", "0", 0},
      {"123456789", "123456789", 123456789},
      // Beyond 32 bits the value stays at the nearest bound, as the machine's stores hold it.
      {"3000000000", "3000000000", std::numeric_limits<int32_t>::max()},
      {"-3000000000", "-3000000000", std::numeric_limits<int32_t>::min()},
      {"1e999", "inf", std::numeric_limits<int32_t>::max()},
      {"-1e999", "-inf", std::numeric_limits<int32_t>::min()},
  };
  for (const Case& c : cases) {
    const IDEVariablesTab::IntegerEdit edit = IDEVariablesTab::ParseIntegerEdit(c.typed);
    EXPECT_EQ(edit.shown, c.shown) << c.typed;
    EXPECT_EQ(edit.value, c.stored) << c.typed;
  }
}

// Each helper goes through OpenIDE(), and the tests rely on a repeated call keeping the open
// window with its selection and its collapsed folders. The first call takes the rows from the
// stores, so a test fills the stores before it first touches Tab() or Children().
class IDEVariablesTabTest : public IDEFixture {
 protected:
  IDEVariablesTab& Tab() { return *OpenIDE().Variables; }
  platform::DialogWindow& Win() { return OpenIDE().Window(); }
  // The children of the folder `label`, column `column`.
  Rows Children(const std::string& label, int column = 0) {
    const platform::TreeList& list = Tab().ListVar;
    Rows rows;
    const int folder = RowOf(list, label);
    // Child rows follow their folder at a depth above 0, so the next folder or the end of the list
    // stops the walk. An unknown label (RowOf gives -1) and a collapsed folder both yield no rows,
    // so an expectation of empty rows does not tell the two apart.
    for (int row = folder + 1; folder >= 0 && row < list.RowCount() && list.Depth(row) > 0; ++row) {
      rows.push_back(list.Cell(row, column));
    }
    return rows;
  }
  // A text that no row has gives -1, which clears the selection instead of failing here. A
  // misspelt label therefore shows up only in the checks that follow.
  void Select(const std::string& text) { Tab().ListVar.SetSelected(RowOf(Tab().ListVar, text)); }
  void Type(const std::string& text, platform::DialogWindow::Key key = platform::DialogWindow::Key::Return) {
    Win().SetFieldText(Tab().EditVar, text);
    Win().PressFieldKey(Tab().EditVar, key);
  }
  // Tests pass true to vIndex when they make a variable; false here only looks one up. The
  // bounds-checked at() throws on an index outside the store rather than reading past it.
  int32_t Local(const std::string& name) { return vm.cV.vInt.at(size_t(vm.cV.vIndex(name, false))); }
};

TEST_F(IDEVariablesTabTest, AGameWithoutVariablesShowsFiveFoldersAndTheNineSystemRows) {
  // LstName gets a different Value and Origin, FstName an Origin alone. The expected 佐藤, 山田,
  // empty, 太郎 then shows that the player rows read Value, the default rows read Origin, and an
  // empty Value does not fall back to Origin.
  ram.PLYR->LstName.Origin = "山田";
  ram.PLYR->LstName.Value = "佐藤";
  ram.PLYR->FstName.Origin = "太郎";
  ram.VMAC->RndMax = 99;
  ram.VMAC->Inputed = "入力";
  ram.SAVE->ComSave = "次のコメント";
  ram.SAVE->LBuf.Com = "読み込むコメント";
  const platform::TreeList& list = Tab().ListVar;
  EXPECT_EQ(Column(list, 0), (Rows{"整数型ローカル変数", "文字型ローカル変数", "整数型グローバル変数",
                                   "文字型グローバル変数", "システム変数", "*PlayerLastName",
                                   "*DefaultLastName", "*PlayerFirstName", "*DefaultFirstName", "&Rnd",
                                   "&Dialog", "&SaveTxt", "&LoadBuffer.Txt",
                                   "*LoadBuffer.Date.Format"}));
  EXPECT_EQ(Column(list, 2), (Rows{"li", "ls", "gi", "gs", "sv", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(Children("システム変数", 1),
            (Rows{"佐藤", "山田", "", "太郎", "99", "入力", "次のコメント", "読み込むコメント",
                  "Y年m月d日　H時i分s秒"}));
  // The folder codes stay out of sight.
  EXPECT_EQ(list.ColumnWidth(2), 0);
  EXPECT_GT(list.ColumnWidth(1), 0);
  // No variable exists, so the first four folders have no children and the five folders fill rows
  // 0 to 4. With one local variable these indices would no longer be the folders.
  for (int folder = 0; folder < 5; ++folder) {
    EXPECT_TRUE(list.IsFolder(folder));
    EXPECT_TRUE(list.CellBold(folder, 0)) << folder;
  }
}

TEST_F(IDEVariablesTabTest, EachStoreListsItsVariablesInSlotOrder) {
  // %score is made before %lives, so slot order differs from alphabetical order and the expected
  // rows can tell them apart. %lives gets no value and must show 0.
  vm.cV.vInt.at(size_t(vm.cV.vIndex("%score", true))) = -5;
  vm.cV.vIndex("%lives", true);
  vm.cV.vStr.at(size_t(vm.cV.vIndex("$name", true))) = "太郎";
  vm.gV.vInt.at(size_t(vm.gV.vIndex("%!clear", true))) = 3;
  vm.gV.vStr.at(size_t(vm.gV.vIndex("$!title", true))) = "終章";
  EXPECT_EQ(Children("整数型ローカル変数"), (Rows{"%score", "%lives"}));
  EXPECT_EQ(Children("整数型ローカル変数", 1), (Rows{"-5", "0"}));
  EXPECT_EQ(Children("文字型ローカル変数"), (Rows{"$name"}));
  EXPECT_EQ(Children("文字型ローカル変数", 1), (Rows{"太郎"}));
  // A global's row has a space after its sigil; the "!" is part of the stored name.
  EXPECT_EQ(Children("整数型グローバル変数"), (Rows{"% !clear"}));
  EXPECT_EQ(Children("整数型グローバル変数", 1), (Rows{"3"}));
  EXPECT_EQ(Children("文字型グローバル変数"), (Rows{"$ !title"}));
  const platform::TreeList& list = Tab().ListVar;
  // Column 1 holds the value. It is editable in rows of the two local stores, while a global and a
  // system row refuse it.
  EXPECT_TRUE(list.CellEditable(RowOf(list, "%score"), 1));
  EXPECT_TRUE(list.CellEditable(RowOf(list, "$name"), 1));
  EXPECT_FALSE(list.CellEditable(RowOf(list, "% !clear"), 1));
  EXPECT_FALSE(list.CellEditable(RowOf(list, "*PlayerLastName"), 1));
}

TEST_F(IDEVariablesTabTest, OnlyALocalRowOpensTheField) {
  vm.cV.vInt.at(size_t(vm.cV.vIndex("%score", true))) = -5;
  vm.gV.vIndex("%!clear", true);
  EXPECT_FALSE(Win().Enabled(Tab().EditVar));
  Select("%score");
  EXPECT_EQ(Win().FieldText(Tab().EditVar), "-5");
  EXPECT_TRUE(Win().Enabled(Tab().EditVar));
  // The field is open with -5 in it when this loop starts, so the first pass proves that leaving a
  // local row both empties and disables it. The three rows stand for a folder, a global and a
  // system value.
  for (const std::string row : {"整数型ローカル変数", "% !clear", "&Rnd"}) {
    Select(row);
    EXPECT_EQ(Win().FieldText(Tab().EditVar), "") << row;
    EXPECT_FALSE(Win().Enabled(Tab().EditVar)) << row;
  }
  // Selecting the local row again enables the field first; otherwise the check after -1 would pass
  // on a field that the loop had already closed.
  Select("%score");
  Tab().ListVar.SetSelected(-1);
  EXPECT_FALSE(Win().Enabled(Tab().EditVar));
}

TEST_F(IDEVariablesTabTest, ReturnStoresTheNumberTheRowShows) {
  vm.cV.vIndex("%score", true);
  struct Case {
    std::string typed, shown;
    int32_t stored;
  };
  for (const Case& c : std::vector<Case>{{"abc", "0", 0}, {"12.7", "12.7", 12}, {"-3.9", "-3.9", -3}}) {
    // 77 is none of the expected results, so the 0 stored for "abc" must come from a write in this
    // pass and not from a value left over from an earlier one.
    vm.cV.vInt.at(0) = 77;
    Select("%score");
    Type(c.typed);
    // The row and the variable may differ after an edit: typing 12.7 leaves 12.7 in the row and 12
    // in the store.
    EXPECT_EQ(Tab().ListVar.Cell(RowOf(Tab().ListVar, "%score"), 1), c.shown) << c.typed;
    EXPECT_EQ(Local("%score"), c.stored) << c.typed;
  }
  // Enter acts as Return does.
  Select("%score");
  Type("9", platform::DialogWindow::Key::Enter);
  EXPECT_EQ(Local("%score"), 9);
}

TEST_F(IDEVariablesTabTest, ATextRowStoresTheFieldExactly) {
  vm.cV.vIndex("$name", true);
  Select("$name");
  // The blanks at both ends must survive in the store and in the row. The integer parse would skip
  // the leading ones, so text must not pass through it.
  Type("  二郎 ");
  EXPECT_EQ(vm.cV.vStr.at(0), "  二郎 ");
  EXPECT_EQ(Tab().ListVar.Cell(RowOf(Tab().ListVar, "$name"), 1), "  二郎 ");
  Select("$name");
  // An empty field is a valid text and replaces the old one; it does not mean that the edit is
  // dropped.
  Type("");
  EXPECT_EQ(vm.cV.vStr.at(0), "");
}

TEST_F(IDEVariablesTabTest, OtherKeysAndNoSelectionChangeNothing) {
  vm.cV.vInt.at(size_t(vm.cV.vIndex("%score", true))) = 4;
  Select("%score");
  Win().SetFieldText(Tab().EditVar, "8");
  // The handler is called directly with the typed character. An ordinary character returns false
  // and leaves the 8 in the field without storing it.
  EXPECT_FALSE(Tab().EditVar_KeyDown("8"));
  Win().PressFieldKey(Tab().EditVar, platform::DialogWindow::Key::Escape);
  EXPECT_EQ(Local("%score"), 4);
  Tab().ListVar.SetSelected(-1);
  // Return stores only into a selected row. With the selection at -1 the handler must return false
  // before it uses the row, since there is no variable to index.
  EXPECT_FALSE(Tab().EditVar_KeyDown("\r"));
  EXPECT_EQ(Local("%score"), 4);
}

// Copying the typed number (Ctrl+C gives the character code 3, Enter's) or any other shortcut
// leaves the game's variable as it is; Return then stores the field.
TEST_F(IDEVariablesTabTest, ShortcutsInTheFieldChangeNothing) {
  vm.cV.vInt.at(size_t(vm.cV.vIndex("%c", true))) = 4;
  Select("%c");
  Win().SetFieldText(Tab().EditVar, "123");
  // Ctrl+M gives the character code 13, the same as Return, so a handler that looked at the code
  // alone would store 123 here. The modifier has to be taken into account as well.
  for (const char letter : {'C', 'M', 'A'}) Win().PressFieldControlKey(Tab().EditVar, letter);
  EXPECT_EQ(Local("%c"), 4);
  EXPECT_EQ(Tab().ListVar.Cell(RowOf(Tab().ListVar, "%c"), 1), "4");
  Win().PressFieldKey(Tab().EditVar, platform::DialogWindow::Key::Return);
  EXPECT_EQ(Local("%c"), 123);
}

TEST_F(IDEVariablesTabTest, AGlobalIsNeverWrittenThroughTheField) {
  // Even a field that some path left enabled cannot reach the global store.
  vm.gV.vInt.at(size_t(vm.gV.vIndex("%!clear", true))) = 3;
  // %other takes slot 0 of the local store, the slot that %!clear has in the global one. A write
  // that used the right slot number with the wrong store would change %other, so both stores are
  // checked.
  vm.cV.vIndex("%other", true);
  Select("% !clear");
  Win().SetEnabled(Tab().EditVar, true);
  Type("50");
  EXPECT_EQ(vm.gV.vInt.at(0), 3);
  EXPECT_EQ(vm.cV.vInt.at(0), 0);
}

TEST_F(IDEVariablesTabTest, ExpandingAgainShowsTheStoreAsItIsNow) {
  vm.cV.vIndex("%score", true);
  platform::TreeList& list = Tab().ListVar;
  // The window is already open and its row was made while the variable held 0. The 12 can
  // therefore reach the list only when the folder is filled again.
  vm.cV.vInt.at(0) = 12;
  const int folder = RowOf(list, "整数型ローカル変数");
  list.SetExpanded(folder, false);
  EXPECT_EQ(Children("整数型ローカル変数"), Rows{});
  // Expanding is what rereads the store; no refresh button is pressed in this test.
  list.SetExpanded(folder, true);
  EXPECT_EQ(Children("整数型ローカル変数", 1), Rows{"12"});
}

}  // namespace
