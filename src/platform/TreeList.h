#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TreeListWidget;

// A list box whose rows may be folders. Rows are counted from 0 in the order they stand, the
// children of an open folder directly under it; a closed folder has no children at all: opening
// it raises ExpandRow at once, and the rows added while that event runs become its children;
// closing it drops them. Every row holds a text for any column, also a column the list does
// not show (a column of width 0) or does not have; a cell never set reads "". Texts are UTF-8.
// A heading click never sorts the rows. Selection is of one row at most.
class TreeList {
 public:
  explicit TreeList(int columns);
  virtual ~TreeList();
  TreeList(const TreeList&) = delete;
  TreeList& operator=(const TreeList&) = delete;

  // -- Columns --
  void SetColumnCount(int columns);
  int ColumnCount() const;
  // Widths separated by commas, each in pixels ("64") or in percent of the list's width
  // ("30%"); the columns not given share what is left, so "100%" leaves the others at 0. A
  // column of width 0 is hidden.
  void SetColumnWidths(std::string_view widths);
  // The width a column gets now, in pixels.
  int ColumnWidth(int column) const;
  // The heading row; an empty list hides it.
  void SetHeadings(const std::vector<std::string>& headings);
  std::string Heading(int column) const;

  // -- Rows --
  // Appends a row: at the end of the list, or, while ExpandRow runs, as the last child of the
  // folder being opened.
  void AddRow(std::string_view text);
  // The same for a folder row, which can be opened.
  void AddFolder(std::string_view text);
  // The index of the row added last; -1 before any.
  int LastIndex() const;
  int RowCount() const;
  // Removes every row; a selection becomes none.
  void RemoveAllRows();
  bool IsFolder(int row) const;
  // 0 for a row at the top level, 1 for a child of a top-level folder, ...
  int Depth(int row) const;

  // -- Cells: outside the rows nothing is set and everything reads empty or false --
  std::string Cell(int row, int column) const;
  void SetCell(int row, int column, std::string_view text);
  bool CellBold(int row, int column) const;
  void SetCellBold(int row, int column, bool bold);
  // A mark that the program reads back; the list itself does not edit cells.
  bool CellEditable(int row, int column) const;
  void SetCellEditable(int row, int column, bool editable);

  // -- Folders --
  bool Expanded(int row) const;
  // Opening a closed folder raises ExpandRow(row) before it returns; closing an open one
  // removes its children. A row that is no folder, or a folder already so, is left alone, and
  // so is every folder while ExpandRow runs.
  void SetExpanded(int row, bool expanded);

  // -- Selection --
  // The selected row; -1 for none.
  int Selected() const;
  // Selects the row, or nothing for -1; Change follows when the selection changes.
  void SetSelected(int row);

  // -- Showing: a hidden list keeps its rows and events but is not redrawn --
  void SetVisible(bool visible);
  bool Visible() const;
  void SetEnabled(bool enabled);
  bool Enabled() const;
  void Focus();

  // -- Events, raised on the thread that changes the list --
  std::function<void()> Change;
  std::function<void(int row)> ExpandRow;
  std::function<void()> DoubleClick;
  std::function<void()> GotFocus;
  std::function<void()> LostFocus;
  std::function<void(int column)> HeaderPressed;

  // -- Test hooks: a headless test plays the user --
  // A click on a row (-1: on the empty space below the rows).
  void ClickRow(int row);
  // A double click on a row: it is selected first.
  void DoubleClickRow(int row);
  // A click on the disclosure triangle of a folder.
  void ClickDisclosure(int row);
  void ClickHeading(int column);
  // The keyboard focus comes to the list or leaves it.
  void MoveFocus(bool in);
  // A press of the mouse x pixels right of the left edge of the row's first cell, through the
  // view, as the user's; nothing when the view does not show the row.
  void PressMouseInRow(int row, int x);
  // The text the view shows in the cell, and the number of rows it shows.
  std::string ViewText(int row, int column) const;
  int ViewRowCount() const;

 protected:
  // A list kind that answers the list's events itself overrides these; by default each calls
  // the event of the same name.
  virtual void OnChange();
  virtual void OnLostFocus();
  virtual void OnGotFocus();

 private:
  friend class TreeListWidget;
  friend class TreeListModel;
  friend class DialogWindow;

  struct Row;

  void AddAnyRow(std::string_view text, bool folder);
  bool Mark(int row, int column, std::vector<bool> Row::*marks) const;
  void SetMark(int row, int column, std::vector<bool> Row::*marks, bool on);
  void Open(int row);
  void Close(int row);
  // The user's click on a folder's disclosure triangle.
  void ToggleByUser(int row);
  void NoteSelection(bool dropped);
  // Shows the remembered selection in the view, without reporting it.
  void ShowSelection();
  void PlaceColumns();
  int InnerWidth() const;
  int IndexOf(const Row* row) const;
  // Rows change: while the list is hidden the view is told once, when it is shown again.
  void BeginRows(int first, int last, bool inserting);
  void EndRows(bool inserting);
  void WidgetGone();

  TreeListWidget* widget_;
  // Each row on its own, so that inserting children moves pointers only.
  std::vector<std::unique_ptr<Row>> rows_;
  // Where ExpandRow puts its rows: the folder's depth and the next place, one per folder
  // being opened (folders may open while one opens).
  struct Opening {
    int depth = 0;
    int insertAt = 0;
  };
  std::vector<Opening> openings_;
  std::vector<std::string> headings_;
  std::string widths_;
  int columns_;
  int last_ = -1;
  bool visible_ = true;
  // The view is being refilled while hidden; it reads nothing until it is shown.
  bool refilling_ = false;
  // The selected row; none for no selection.
  const Row* selected_ = nullptr;
};

}  // namespace platform
