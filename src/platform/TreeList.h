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

 protected:
  // A list kind that answers the list's events itself overrides these; by default each calls
  // the event of the same name.
  virtual void OnChange();
  virtual void OnLostFocus();
  virtual void OnGotFocus();

 private:
  friend class TreeListWidget;
  friend class DialogWindow;

  struct Row;
  struct Opening;

  void AddAnyRow(std::string_view text, bool folder);
  void Open(int row);
  void Close(int row);
  void NoteSelection(bool dropped);
  void PlaceColumns();
  void ShowCell(Row& row, int column);
  void ShowBold(Row& row, int column, bool bold);
  int InnerWidth() const;
  int IndexOf(const void* item) const;
  // Puts the rows added while hidden into the view.
  void ShowWaiting();
  void DropWaiting();
  // Opens in the view the open folders among these rows.
  void ExpandInView(int first, int end);
  void WidgetGone();

  TreeListWidget* widget_;
  // Each row on its own, so that inserting children moves pointers only.
  std::vector<std::unique_ptr<Row>> rows_;
  std::vector<Opening> openings_;
  std::vector<std::string> headings_;
  // Whether each column has a width; a hidden column's texts stay out of the view.
  std::vector<bool> columnShown_;
  std::string widths_;
  int columns_;
  int last_ = -1;
  bool visible_ = true;
  // The selection last reported, so that a change is reported once.
  const void* selected_ = nullptr;
  // Set while the program itself opens or closes a folder, so that the view's own signal of
  // it is not taken for the user's click.
  bool programExpanding_ = false;
  // Rows wait outside the view.
  bool waiting_ = false;
};

}  // namespace platform
