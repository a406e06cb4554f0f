/*
 * Drives a tree list through program calls and simulated user input, with and without a window
 * around it. Rows are addressed by their current visible index, so opening or closing a folder
 * renumbers everything below it, and the expected numbers follow from the steps before them.
 * Children exist only while their folder is open: the ExpandRow callback adds them during the
 * opening, and closing drops them. Most checks flatten the rows into indented strings and compare
 * those, together with logs kept by the callbacks. The last tests look at the texts the view shows
 * and at mouse presses inside a row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/DialogWindow.h"
#include "platform/TreeList.h"

namespace {

using platform::TreeList;

// Column 0 of every row, children indented by two spaces a level.
std::vector<std::string> Shape(const TreeList& list) {
  std::vector<std::string> rows;
  for (int r = 0; r < list.RowCount(); ++r) {
    rows.push_back(std::string(size_t(list.Depth(r)) * 2, ' ') + list.Cell(r, 0));
  }
  return rows;
}

// A list of folders A, B, C; opening a folder adds two children named after it.
struct Folders {
  TreeList list{3};
  // Row indices as they were when each folder opened, not names: the same folder can be logged
  // under another number once rows above it come or go.
  std::vector<int> opened;
  std::vector<std::string> events;

  Folders() {
    // Both callbacks capture this, so a Folders has to stay where it was built; a copy's callbacks
    // would still write to the original.
    list.ExpandRow = [this](int row) {
      opened.push_back(row);
      const std::string name = list.Cell(row, 0);
      for (int i = 1; i <= 2; ++i) {
        list.AddRow(name + std::to_string(i));
        // During the event LastIndex is the row just added, not the bottom of the list. Opening B
        // among A, B, C puts B2 at row 3 while C sits at row 4, and the text still goes to B2.
        list.SetCell(list.LastIndex(), 1, name);
      }
    };
    list.Change = [this] { events.push_back("change " + std::to_string(list.Selected())); };
    for (const char* name : {"A", "B", "C"}) list.AddFolder(name);
  }
};

TEST(TreeList, OpeningAFolderFromCodeAddsItsChildrenBeneathItAtOnce) {
  Folders f;
  f.list.SetExpanded(1, true);
  EXPECT_EQ(f.opened, std::vector<int>{1});
  EXPECT_EQ(Shape(f.list), (std::vector<std::string>{"A", "B", "  B1", "  B2", "C"}));
  EXPECT_TRUE(f.list.Expanded(1));
  EXPECT_EQ(f.list.Cell(3, 1), "B");
  EXPECT_FALSE(f.list.IsFolder(2));
  // Already open: no second event and no second set of children.
  f.list.SetExpanded(1, true);
  EXPECT_EQ(f.opened.size(), 1u);
  // Rows added after the event go to the end, at the top level.
  f.list.AddRow("D");
  // A, B, B1, B2 and C fill rows 0 to 4, so D is row 5. The insertion point beneath B ended with
  // the event.
  EXPECT_EQ(f.list.LastIndex(), 5);
  EXPECT_EQ(f.list.Depth(5), 0);
}

TEST(TreeList, FoldersOpenedWhileAFolderOpensNestTheirChildren) {
  TreeList list(1);
  list.ExpandRow = [&list](int row) {
    if (list.Cell(row, 0) != "outer") return;
    list.AddFolder("inner");
    list.ExpandRow = [&list](int) { list.AddRow("leaf"); };
    // LastIndex names "inner" here although "end" lies below it, so the nested opening starts
    // while the outer one is still running.
    list.SetExpanded(list.LastIndex(), true);
    // The nested opening is over, so this row is a child of "outer" again: it lands below "leaf"
    // at depth 1, neither inside "inner" nor after "end".
    list.AddRow("after");
  };
  list.AddFolder("outer");
  list.AddRow("end");
  list.SetExpanded(0, true);
  EXPECT_EQ(Shape(list),
            (std::vector<std::string>{"outer", "  inner", "    leaf", "  after", "end"}));
}

TEST(TreeList, ClosingAFolderDropsItsChildrenAndReopeningRebuildsThem) {
  Folders f;
  f.list.SetExpanded(0, true);
  f.list.SetExpanded(4, true);  // C, below A's two children and B
  ASSERT_EQ(Shape(f.list), (std::vector<std::string>{"A", "  A1", "  A2", "B", "C", "  C1", "  C2"}));
  f.list.SetSelected(2);
  // Row 2 is A2. Closing A removes rows 1 and 2 and moves C from row 4 to row 2, so a selection
  // that merely kept its number would now name C.
  f.list.SetExpanded(0, false);
  EXPECT_EQ(Shape(f.list), (std::vector<std::string>{"A", "B", "C", "  C1", "  C2"}));
  // The selected child went with its folder: the selection is none, and that is a change.
  EXPECT_EQ(f.list.Selected(), -1);
  EXPECT_EQ(f.events, (std::vector<std::string>{"change 2", "change -1"}));
  f.list.SetExpanded(0, true);
  // C stayed open while A was closed, so only A asks for its children again. Three folders with
  // two children each under A and C make the 7 rows.
  EXPECT_EQ(f.opened, (std::vector<int>{0, 4, 0}));
  EXPECT_EQ(f.list.RowCount(), 7);
}

TEST(TreeList, TheUsersDisclosureClickOpensAndClosesLikeTheProgram) {
  Folders f;
  f.list.ClickDisclosure(2);
  EXPECT_EQ(f.opened, std::vector<int>{2});
  EXPECT_EQ(Shape(f.list), (std::vector<std::string>{"A", "B", "C", "  C1", "  C2"}));
  f.list.ClickDisclosure(2);
  EXPECT_FALSE(f.list.Expanded(2));
  EXPECT_EQ(f.list.RowCount(), 3);
  // A folder without children stays a folder that opens.
  f.list.ExpandRow = nullptr;
  f.list.SetExpanded(0, true);
  EXPECT_TRUE(f.list.Expanded(0));
  EXPECT_EQ(f.list.RowCount(), 3);
}

TEST(TreeList, CellsHoldTextInEveryColumnAndReadEmptyWhenNeverSet) {
  TreeList list(3);
  // A single width is given for three columns. It takes the whole width, which leaves the unlisted
  // columns at 0.
  list.SetColumnWidths("100%");
  EXPECT_GT(list.ColumnWidth(0), 0);
  EXPECT_EQ(list.ColumnWidth(1), 0);
  EXPECT_EQ(list.ColumnWidth(2), 0);
  list.AddRow("row");
  list.SetCell(0, 2, "f");
  // A column number past the last column is stored and read back, while column 5, never set, still
  // reads empty.
  list.SetCell(0, 7, "beyond the columns");
  EXPECT_EQ(list.Cell(0, 2), "f");
  EXPECT_EQ(list.Cell(0, 7), "beyond the columns");
  EXPECT_EQ(list.Cell(0, 1), "");
  EXPECT_EQ(list.Cell(0, 5), "");
  EXPECT_EQ(list.Cell(1, 0), "");
  EXPECT_EQ(list.Cell(-1, 0), "");
  // Writing to a row that does not exist is ignored; it does not create the row.
  list.SetCell(3, 0, "no such row");
  EXPECT_EQ(list.RowCount(), 1);
}

TEST(TreeList, ColumnWidthsShareWhatIsLeft) {
  platform::DialogWindow window(platform::DialogWindow::Kind::Document);
  window.SetSize(600, 400);
  TreeList list(3);
  window.AddTreeList({8, 8, 545, 100}, list);
  // The fixed widths take 88 together, and column 2, which has none of its own, gets the
  // remainder.
  list.SetColumnWidths("24,64");
  EXPECT_EQ(list.ColumnWidth(0), 24);
  EXPECT_EQ(list.ColumnWidth(1), 64);
  EXPECT_GT(list.ColumnWidth(2), 300);
  // The shares add up to 100%, so nothing is left for column 2.
  list.SetColumnWidths("30%,70%");
  EXPECT_GT(list.ColumnWidth(0), 100);
  EXPECT_GT(list.ColumnWidth(1), list.ColumnWidth(0));
  EXPECT_EQ(list.ColumnWidth(2), 0);
}

TEST(TreeList, BoldAndEditableAreMarksOfSingleCells) {
  TreeList list(3);
  list.AddFolder("folder");
  list.AddRow("variable");
  list.SetCellBold(0, 0, true);
  list.SetCellEditable(1, 1, true);
  EXPECT_TRUE(list.CellBold(0, 0));
  EXPECT_FALSE(list.CellBold(0, 1));
  EXPECT_FALSE(list.CellBold(1, 0));
  EXPECT_TRUE(list.CellEditable(1, 1));
  EXPECT_FALSE(list.CellEditable(1, 0));
  EXPECT_FALSE(list.CellEditable(0, 1));
  list.SetCellEditable(1, 1, false);
  EXPECT_FALSE(list.CellEditable(1, 1));
}

TEST(TreeList, EverySelectionChangeIsReportedOnceAlsoWhileHidden) {
  Folders f;
  f.list.SetSelected(1);
  f.list.SetSelected(1);
  f.list.SetVisible(false);
  EXPECT_FALSE(f.list.Visible());
  f.list.SetSelected(-1);
  f.list.SetSelected(2);
  // Row 2 is still selected, so emptying the list clears the selection and reports the fourth
  // event, "change -1", even while hidden.
  f.list.RemoveAllRows();
  f.list.SetVisible(true);
  EXPECT_TRUE(f.list.Visible());
  EXPECT_EQ(f.events,
            (std::vector<std::string>{"change 1", "change -1", "change 2", "change -1"}));
  EXPECT_EQ(f.list.RowCount(), 0);
  EXPECT_EQ(f.list.LastIndex(), -1);
  // Emptying a list without a selection is no change.
  f.list.AddRow("x");
  f.list.RemoveAllRows();
  EXPECT_EQ(f.events.size(), 4u);
}

TEST(TreeList, AHeadingClickIsReportedAndNeverSorts) {
  TreeList list(2);
  list.SetHeadings({"Tr", "Status"});
  EXPECT_EQ(list.Heading(1), "Status");
  EXPECT_EQ(list.Heading(2), "");
  for (const char* row : {"3", "1", "2"}) list.AddRow(row);
  std::vector<int> pressed;
  list.HeaderPressed = [&pressed](int column) { pressed.push_back(column); };
  list.ClickHeading(0);
  list.ClickHeading(1);
  EXPECT_EQ(pressed, (std::vector<int>{0, 1}));
  EXPECT_EQ(Shape(list), (std::vector<std::string>{"3", "1", "2"}));
}

TEST(TreeList, FocusAndDoubleClicksAreReported) {
  Folders f;
  int gained = 0, lost = 0, doubles = 0;
  f.list.GotFocus = [&gained] { ++gained; };
  f.list.LostFocus = [&lost] { ++lost; };
  f.list.DoubleClick = [&] {
    ++doubles;
    // The double-clicked row is already selected when the callback runs, so a handler can use
    // Selected() to learn which row was meant.
    EXPECT_EQ(f.list.Selected(), 1);
  };
  f.list.MoveFocus(true);
  f.list.MoveFocus(false);
  f.list.DoubleClickRow(1);
  EXPECT_EQ(gained, 1);
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(doubles, 1);
  // A double click does not open a folder by itself.
  EXPECT_FALSE(f.list.Expanded(1));
}

// A list kind that answers the list's selection itself.
class CountingList : public TreeList {
 public:
  CountingList() : TreeList(1) {}
  int changes = 0;

 protected:
  // Handling the event here without calling the base version keeps Change from being called, so
  // windowTold stays false.
  void OnChange() override { ++changes; }
};

TEST(TreeList, AListKindAnswersTheEventsItself) {
  CountingList list;
  bool windowTold = false;
  list.Change = [&windowTold] { windowTold = true; };
  list.AddRow("a");
  list.ClickRow(0);
  // A click on row -1 clears the selection, which counts as the second change.
  list.ClickRow(-1);
  EXPECT_EQ(list.changes, 2);
  EXPECT_FALSE(windowTold);
}

TEST(TreeList, AListAndItsWindowMayGoInEitherOrder) {
  {
    auto window = std::make_unique<platform::DialogWindow>(platform::DialogWindow::Kind::Document);
    const int tabs = window->AddTabPanel({0, 0, 300, 300}, {"one", "two"});
    {
      // This scope destroys the list before its window, so the tab switches afterwards work on a
      // page whose list is already gone.
      TreeList list(2);
      EXPECT_GE(window->AddTreeList({8, 40, 200, 100}, list, 1), 0);
      list.AddRow("row");
      list.SetSelected(0);
    }
    window->SetValue(tabs, 1);  // shows the page the list stood on
    window->SetValue(tabs, 0);
  }
  TreeList list(2);
  int changes = 0;
  list.Change = [&changes] { ++changes; };
  {
    platform::DialogWindow window(platform::DialogWindow::Kind::Document);
    window.AddTreeList({8, 40, 200, 100}, list);
    list.AddRow("row");
  }
  // The window took the view with it: the list is empty and stays harmless.
  EXPECT_EQ(list.RowCount(), 0);
  // Without its view the list takes no rows, so the selection and expansion below find no row 0
  // and Change is not called.
  list.AddRow("again");
  list.SetSelected(0);
  list.SetExpanded(0, true);
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(list.Cell(0, 0), "");
  EXPECT_EQ(changes, 0);
}

}  // namespace

namespace {

TEST(TreeListView, ShowsTheHierarchyInItsTextsAndReadsARefillOnceShown) {
  Folders f;
  f.list.SetColumnWidths("100%");
  f.list.SetVisible(false);
  f.list.SetExpanded(0, true);
  // Hidden while it changes: the view waits for the list to be shown.
  EXPECT_EQ(f.list.ViewRowCount(), 0);
  f.list.SetVisible(true);
  ASSERT_EQ(f.list.ViewRowCount(), 5);
  // The visible rows are A, A1, A2, B, C, so row 0 is an open folder and row 3 a closed one. A
  // folder's text is a prefix followed by its name; the names are one byte long, so cutting off
  // the last byte leaves the prefix.
  const std::string open = f.list.ViewText(0, 0), child = f.list.ViewText(1, 0);
  const std::string closed = f.list.ViewText(3, 0);
  EXPECT_NE(open, "A");
  EXPECT_EQ(open.substr(open.size() - 1), "A");
  EXPECT_EQ(closed.substr(closed.size() - 1), "B");
  EXPECT_NE(open.substr(0, open.size() - 1), closed.substr(0, closed.size() - 1));  // triangles
  EXPECT_GT(child.size(), std::string("A1").size());  // indented
  EXPECT_EQ(child.substr(child.size() - 2), "A1");
  EXPECT_EQ(f.list.ViewText(1, 1), "A");
  // Shown, it follows every change at once.
  f.list.SetExpanded(0, false);
  EXPECT_EQ(f.list.ViewRowCount(), 3);
  // Once closed, A carries the same prefix that B showed as a closed folder.
  EXPECT_EQ(f.list.ViewText(0, 0), closed.substr(0, closed.size() - 1) + "A");
}

TEST(TreeListView, AClickOnTheTriangleOpensTheFolderAndAClickOnTheTextSelects) {
  platform::DialogWindow window(platform::DialogWindow::Kind::Document);
  window.SetSize(300, 300);
  Folders f;
  window.AddTreeList({0, 0, 300, 300}, f.list);
  window.Show();
  // The second argument is the position across the row: 2 hits the triangle, which opens the
  // folder without selecting it, and 120 below hits the text.
  f.list.PressMouseInRow(1, 2);
  EXPECT_EQ(f.opened, std::vector<int>{1});
  EXPECT_TRUE(f.list.Expanded(1));
  EXPECT_EQ(f.list.Selected(), -1);
  // With B open, row 2 is B1.
  f.list.PressMouseInRow(2, 120);
  EXPECT_EQ(f.list.Selected(), 2);
  EXPECT_EQ(f.events, std::vector<std::string>{"change 2"});
  // Closing B takes the selected B1 with it, which is why the selection ends at -1.
  f.list.PressMouseInRow(1, 2);
  EXPECT_FALSE(f.list.Expanded(1));
  EXPECT_EQ(f.list.Selected(), -1);
  window.Hide();
}

}  // namespace
