/*
 * Keeps a list of rows that may be folders and shows it through a Qt view whose model reads the
 * rows straight from here. Adding and removing rows happens between BeginRows and EndRows, which
 * tell the model at once while the list is visible; the first such change while it is hidden
 * starts one long model reset, which SetVisible(true) ends. The selection is remembered as a Row
 * pointer, so it survives shifting indexes. Rows exist only while the view does: WidgetGone clears
 * them and AddAnyRow adds none without it.
 */
#include "platform/TreeList.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QSignalBlocker>

#include <algorithm>
#include <charconv>
#include <memory>

#include "platform/TreeListModel.h"
#include "platform/TreeListRow.h"
#include "platform/TreeListWidget.h"

namespace platform {

namespace {

// The pixel widths of the columns for a list `available` pixels wide: the widths given first,
// then what is left shared by the other columns.
std::vector<int> TreeListColumnPixels(std::string_view text, int columns, int available) {
  // -1 marks a column whose width is not given; a given width is at least 0, so the two cannot be
  // confused.
  std::vector<int> widths(size_t(std::max(columns, 0)), -1);
  int given = 0;
  // Percentages are cut from the running total, so that "30%,70%" leaves nothing over.
  int64_t percentSoFar = 0;
  size_t column = 0;
  while (!text.empty() && column < widths.size()) {
    const size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    const bool percent = !item.empty() && item.back() == '%';
    if (percent) item.remove_suffix(1);
    int value = 0;
    // Text that is no number, or one too large for an int, leaves value at 0, so that column gets
    // width 0 instead of a share of the rest.
    std::from_chars(item.data(), item.data() + item.size(), value);
    value = std::max(value, 0);
    if (percent) {
      // The difference of two rounded-down running totals: at 101 pixels "30%,70%" gives 30 and
      // then 101 - 30 = 71, where 70% taken alone would round down to 70 and lose a pixel.
      widths[column] = int(available * (percentSoFar + value) / 100 - available * percentSoFar / 100);
      percentSoFar += value;
    } else {
      widths[column] = value;
    }
    given += widths[column];
    ++column;
  }
  const auto rest = std::count(widths.begin(), widths.end(), -1);
  // When the given widths already fill the list, the other columns get 0. The division rounds
  // down, so three columns sharing 100 pixels get 33 each and one pixel stays unused.
  const int share = rest > 0 ? std::max(available - given, 0) / int(rest) : 0;
  for (int& width : widths) {
    if (width < 0) width = share;
  }
  return widths;
}

}  // namespace

TreeList::TreeList(int columns) : widget_(nullptr), columns_(0) {
  // Made once every member stands: the view's model reads them at once.
  widget_ = new TreeListWidget(*this);
  // The view may outlive this list inside its window: every signal asks it for its owner.
  TreeListWidget* view = widget_;
  // This is how a selection made in the view, by the user or by SetSelected, reaches the list.
  // Code that blocks the selection model's signals bypasses it and must do its own reporting.
  QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view, [view] {
    if (TreeList* list = view->Owner()) list->NoteSelection(false);
  });
  QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [view](int column) {
    TreeList* list = view->Owner();
    if (list && list->HeaderPressed) list->HeaderPressed(column);
  });
  view->header()->hide();
  SetColumnCount(columns);
}

// A null widget_ means that Qt deleted the view first. Otherwise Forget comes before the delete,
// since the view's destructor would call WidgetGone on a list that is itself being destroyed.
TreeList::~TreeList() {
  if (!widget_) return;
  widget_->Forget();
  if (!widget_->parentWidget()) {
    delete widget_;
    return;
  }
  // The window that holds the view deletes it; until then it stands there empty.
  widget_->Model().Reset();
  widget_->hide();
}

// Called from the view's destructor. With rows_ empty, the range checks in SetCell and SetCellBold
// return before they reach the model, which is why those two do not test widget_.
void TreeList::WidgetGone() {
  widget_ = nullptr;
  rows_.clear();
  openings_.clear();
  selected_ = nullptr;
  refilling_ = false;
}

void TreeList::SetColumnCount(int columns) {
  if (!widget_) return;
  columns_ = std::max(columns, 1);
  // A reset is already under way while refilling, and a second one must not start inside it. The
  // reset makes Qt drop the view's selection without a signal, so selected_ still holds the row
  // and ShowSelection puts it back.
  if (!refilling_) widget_->Model().Reset();
  PlaceColumns();
  ShowSelection();
}

int TreeList::ColumnCount() const { return columns_; }

void TreeList::SetColumnWidths(std::string_view widths) {
  widths_ = widths;
  PlaceColumns();
}

// Computed from the width texts, not read from the header, so it also answers for a column that is
// hidden.
int TreeList::ColumnWidth(int column) const {
  if (!widget_ || column < 0 || column >= columns_) return 0;
  return TreeListColumnPixels(widths_, columns_, InnerWidth())[size_t(column)];
}

// The width inside the frame; the view's own layout may not have run while it is hidden.
int TreeList::InnerWidth() const {
  return widget_ ? std::max(widget_->width() - 2 * widget_->frameWidth(), 0) : 0;
}

// Runs again whenever the column count, the width texts or the view's own width change, because
// percentages and shares depend on all three.
void TreeList::PlaceColumns() {
  if (!widget_) return;
  const std::vector<int> widths = TreeListColumnPixels(widths_, columns_, InnerWidth());
  for (int c = 0; c < columns_; ++c) {
    const int width = widths[size_t(c)];
    widget_->setColumnHidden(c, width == 0);
    if (width > 0) widget_->setColumnWidth(c, width);
  }
}

void TreeList::SetHeadings(const std::vector<std::string>& headings) {
  headings_ = headings;
  if (!widget_) return;
  widget_->header()->setVisible(!headings.empty());
  // columns_ is at least 1 after SetColumnCount, so the section range is valid. Columns without a
  // heading read as empty text.
  emit widget_->Model().headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

std::string TreeList::Heading(int column) const {
  if (column < 0 || size_t(column) >= headings_.size()) return {};
  return headings_[size_t(column)];
}

void TreeList::AddRow(std::string_view text) { AddAnyRow(text, false); }

void TreeList::AddFolder(std::string_view text) { AddAnyRow(text, true); }

// Must come before rows_ changes, with EndRows after it, as Qt's model protocol demands. The range
// includes both first and last.
void TreeList::BeginRows(int first, int last, bool inserting) {
  if (!visible_) {
    // Hidden: the view forgets the rows now and reads them all when the list is shown.
    if (refilling_) return;
    widget_->Model().beginResetModel();
    refilling_ = true;
    return;
  }
  if (inserting) {
    widget_->Model().beginInsertRows({}, first, last);
  } else {
    widget_->Model().beginRemoveRows({}, first, last);
  }
}

void TreeList::EndRows(bool inserting) {
  // The reset begun by BeginRows stays open across any number of changes, so there is nothing to
  // end here until the list is shown.
  if (refilling_) return;
  if (inserting) {
    widget_->Model().endInsertRows();
  } else {
    widget_->Model().endRemoveRows();
  }
}

// Outside an opening the row goes to the end at depth 0. Inside one it goes to the innermost
// folder's next place: a depth 0 folder at row 2 starts with place 3, so its first child lands at
// 3 with depth 1 and the next at 4. If that first child is itself opened meanwhile, its own child
// lands at 4 with depth 2, and the outer folder's next place moves to 5.
void TreeList::AddAnyRow(std::string_view text, bool folder) {
  if (!widget_) return;
  auto row = std::make_unique<Row>();
  row->cells.reserve(size_t(columns_));
  row->cells.emplace_back(text);
  row->folder = folder;
  const int at = openings_.empty() ? RowCount() : openings_.back().insertAt;
  if (!openings_.empty()) row->depth = openings_.back().depth + 1;
  BeginRows(at, at, true);
  rows_.insert(rows_.begin() + at, std::move(row));
  EndRows(true);
  last_ = at;
  // Every folder being opened holds the new row, so each one's next place moves down.
  for (Opening& each : openings_) ++each.insertAt;
}

int TreeList::LastIndex() const { return last_; }

int TreeList::RowCount() const { return int(rows_.size()); }

void TreeList::RemoveAllRows() {
  if (!widget_) return;
  // Remembered now, because selected_ is already null when NoteSelection runs below and a
  // comparison alone would see no change.
  const bool dropped = selected_ != nullptr;
  if (!rows_.empty()) {
    // Keeps the view's selection signal from calling NoteSelection while the rows are half
    // removed; the change is reported once, at the end.
    const QSignalBlocker quiet(widget_->selectionModel());
    BeginRows(0, RowCount() - 1, false);
    // selected_ points into rows_, so it is let go before the rows are destroyed.
    selected_ = nullptr;
    rows_.clear();
    EndRows(false);
    widget_->selectionModel()->clear();
  }
  // A folder whose opening emptied the list puts the rest of its rows at the end.
  for (Opening& opening : openings_) opening.insertAt = 0;
  last_ = -1;
  NoteSelection(dropped);
}

bool TreeList::IsFolder(int row) const {
  return row >= 0 && row < RowCount() && rows_[size_t(row)]->folder;
}

int TreeList::Depth(int row) const {
  return row >= 0 && row < RowCount() ? rows_[size_t(row)]->depth : 0;
}

std::string TreeList::Cell(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0) return {};
  const std::vector<std::string>& cells = rows_[size_t(row)]->cells;
  return size_t(column) < cells.size() ? cells[size_t(column)] : std::string();
}

void TreeList::SetCell(int row, int column, std::string_view text) {
  if (row < 0 || row >= RowCount() || column < 0) return;
  Row& r = *rows_[size_t(row)];
  // Cells skipped on the way become empty texts. The vector may grow past columns_, as a cell the
  // list does not show still keeps its text.
  if (r.cells.size() <= size_t(column)) r.cells.resize(size_t(column) + 1);
  r.cells[size_t(column)] = text;
  if (!refilling_ && column < columns_) widget_->Model().CellChanged(row, column);
}

// A cell's mark, and setting it; the vector grows as far as a set mark needs.
bool TreeList::Mark(int row, int column, std::vector<bool> Row::*marks) const {
  // The member pointer chooses which marks are meant, bold or editable. A vector too short for the
  // column means that the mark was never set there.
  if (row < 0 || row >= RowCount() || column < 0) return false;
  const std::vector<bool>& m = (*rows_[size_t(row)]).*marks;
  return size_t(column) < m.size() && m[size_t(column)];
}

void TreeList::SetMark(int row, int column, std::vector<bool> Row::*marks, bool on) {
  if (row < 0 || row >= RowCount() || column < 0) return;
  std::vector<bool>& m = (*rows_[size_t(row)]).*marks;
  if (m.size() <= size_t(column)) m.resize(size_t(column) + 1);
  m[size_t(column)] = on;
}

bool TreeList::CellBold(int row, int column) const { return Mark(row, column, &Row::bold); }

void TreeList::SetCellBold(int row, int column, bool bold) {
  SetMark(row, column, &Row::bold, bold);
  // SetMark returns silently for a cell outside the rows, so the range is checked again before the
  // view is told.
  if (!refilling_ && row >= 0 && row < RowCount() && column >= 0 && column < columns_) {
    widget_->Model().CellChanged(row, column);
  }
}

bool TreeList::CellEditable(int row, int column) const {
  return Mark(row, column, &Row::editable);
}

// The view is not told, because the model does not read this mark.
void TreeList::SetCellEditable(int row, int column, bool editable) {
  SetMark(row, column, &Row::editable, editable);
}

bool TreeList::Expanded(int row) const {
  return row >= 0 && row < RowCount() && rows_[size_t(row)]->expanded;
}

void TreeList::SetExpanded(int row, bool expanded) {
  if (expanded) {
    Open(row);
  } else {
    Close(row);
  }
}

// On a row that is no folder Expanded is false, so this ends in Open, which leaves such a row
// alone.
void TreeList::ToggleByUser(int row) { SetExpanded(row, !Expanded(row)); }

void TreeList::Open(int row) {
  if (!widget_ || row < 0 || row >= RowCount()) return;
  Row& r = *rows_[size_t(row)];
  if (!r.folder || r.expanded) return;
  // Set before ExpandRow runs, so a handler that opens the same row again finds it open and does
  // not raise the event a second time.
  r.expanded = true;
  if (!refilling_) widget_->Model().CellChanged(row, 0);  // its triangle turns
  // The top of this stack steers AddAnyRow while the handler runs. The handler may open another
  // folder; that one's entry is pushed above this one and popped before control returns here.
  openings_.push_back(Opening{r.depth, row + 1});
  if (ExpandRow) ExpandRow(row);
  openings_.pop_back();
}

void TreeList::Close(int row) {
  // While a folder opens its new rows are still coming: nothing closes then.
  if (!widget_ || !openings_.empty() || row < 0 || row >= RowCount()) return;
  Row& r = *rows_[size_t(row)];
  if (!r.folder || !r.expanded) return;
  r.expanded = false;
  if (!refilling_) widget_->Model().CellChanged(row, 0);
  int end = row + 1;
  bool dropped = false;
  // The rows below a folder that lie deeper than it are its whole subtree, nested folders
  // included. With depths 0, 1, 2, 1, 0, closing row 0 stops at row 4 and removes rows 1 to 3.
  while (end < RowCount() && rows_[size_t(end)]->depth > r.depth) {
    dropped = dropped || rows_[size_t(end)].get() == selected_;
    ++end;
  }
  if (end == row + 1) return;
  {
    // The view would move a lost selection elsewhere; the list has none then.
    const QSignalBlocker quiet(widget_->selectionModel());
    BeginRows(row + 1, end - 1, false);
    // Let go before the erase destroys the row it points to.
    if (dropped) selected_ = nullptr;
    rows_.erase(rows_.begin() + row + 1, rows_.begin() + end);
    EndRows(false);
    if (dropped) widget_->selectionModel()->clear();
  }
  const int removed = end - row - 1;
  // With row 2 closed and end at 6, three rows go: a last_ of 4 was among them and becomes -1,
  // while 8 becomes 5. A last_ at or above the folder stays.
  if (last_ > row) last_ = last_ < end ? -1 : last_ - removed;
  NoteSelection(dropped);
}

int TreeList::Selected() const { return IndexOf(selected_); }

// With the view up to date, this only changes the view's selection; the signal then leads to
// NoteSelection, which stores the row and raises the change. Any row outside the list selects
// nothing.
void TreeList::SetSelected(int row) {
  if (!widget_) return;
  const Row* wanted = row >= 0 && row < RowCount() ? rows_[size_t(row)].get() : nullptr;
  // The model reports no rows during the reset, so the view cannot hold this selection. It is
  // stored and reported here, and ShowSelection passes it on later.
  if (refilling_) {
    // The view shows it once it is shown again.
    if (wanted == selected_) return;
    selected_ = wanted;
    OnChange();
    return;
  }
  if (!wanted) {
    widget_->selectionModel()->clear();
    return;
  }
  widget_->selectionModel()->setCurrentIndex(
      widget_->Model().index(row, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Takes the view's selection as the truth, except while refilling, when the view has no rows and
// selected_ counts. Passing dropped as true forces a report for a selected row that the caller has
// already removed.
void TreeList::NoteSelection(bool dropped) {
  if (!widget_) return;
  const Row* now = selected_;
  if (!refilling_) {
    const QModelIndexList rows = widget_->selectionModel()->selectedRows();
    now = rows.isEmpty() ? nullptr : rows_[size_t(rows.front().row())].get();
  }
  if (now == selected_ && !dropped) return;
  // Stored before the report, so a handler that calls Selected reads the new row.
  selected_ = now;
  OnChange();
}

void TreeList::ShowSelection() {
  if (!widget_ || refilling_) return;
  // Without this the view's signal would run NoteSelection for a selection the list already knows.
  const QSignalBlocker quiet(widget_->selectionModel());
  const int row = Selected();
  if (row < 0) {
    widget_->selectionModel()->clear();
    return;
  }
  widget_->selectionModel()->setCurrentIndex(
      widget_->Model().index(row, 0),
      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// A linear search: only the pointer is kept, so the index is looked up at each call and is right
// after rows were added or removed above it.
int TreeList::IndexOf(const Row* row) const {
  if (!row) return -1;
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].get() == row) return int(i);
  }
  return -1;
}

void TreeList::SetVisible(bool visible) {
  visible_ = visible;
  if (!widget_) return;
  // Hiding is for refilling: the list stays in its window and is drawn again once shown.
  widget_->setUpdatesEnabled(visible);
  if (!visible || !refilling_) return;
  // Cleared before the reset ends, because the view may ask for the row count during endResetModel
  // and the model answers 0 while this is set.
  refilling_ = false;
  widget_->Model().endResetModel();
  ShowSelection();
}

bool TreeList::Visible() const { return visible_; }

void TreeList::SetEnabled(bool enabled) {
  if (widget_) widget_->setEnabled(enabled);
}

bool TreeList::Enabled() const { return widget_ && widget_->isEnabled(); }

void TreeList::Focus() {
  if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

void TreeList::OnChange() {
  if (Change) Change();
}

void TreeList::OnLostFocus() {
  if (LostFocus) LostFocus();
}

void TreeList::OnGotFocus() {
  if (GotFocus) GotFocus();
}

void TreeList::ClickRow(int row) { SetSelected(row); }

void TreeList::DoubleClickRow(int row) {
  SetSelected(row);
  if (DoubleClick) DoubleClick();
}

void TreeList::ClickDisclosure(int row) {
  if (!IsFolder(row)) return;
  ToggleByUser(row);
}

// Emits the header's own signal, so the click takes the connection made in the constructor.
void TreeList::ClickHeading(int column) {
  if (widget_) emit widget_->header()->sectionClicked(column);
}

// Delivers the event straight to the view, so its focus handlers run without the real keyboard
// focus moving.
void TreeList::MoveFocus(bool in) {
  if (!widget_) return;
  QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(widget_, &event);
}

void TreeList::PressMouseInRow(int row, int x) {
  if (!widget_ || row < 0 || row >= ViewRowCount()) return;
  // A view not yet painted may have its layout still pending, and visualRect needs it done.
  widget_->doItemsLayout();
  const QRect cell = widget_->visualRect(widget_->Model().index(row, 0));
  if (cell.isEmpty()) return;
  const QPointF at(cell.left() + x, cell.center().y());
  QMouseEvent press(QEvent::MouseButtonPress, at, widget_->viewport()->mapToGlobal(at),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  // Sent to the viewport, where Qt delivers a scroll area's mouse input, so it passes through the
  // view's own press handling. The release follows so that the view does not stay in a pressed
  // state.
  QCoreApplication::sendEvent(widget_->viewport(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, widget_->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(widget_->viewport(), &release);
}

// Reads through the model, so column 0 comes with its indent and triangle, and while refilling
// every cell reads empty.
std::string TreeList::ViewText(int row, int column) const {
  if (!widget_) return {};
  const QModelIndex index = widget_->Model().index(row, column);
  return widget_->Model().data(index, Qt::DisplayRole).toString().toStdString();
}

int TreeList::ViewRowCount() const {
  return widget_ ? widget_->Model().rowCount({}) : 0;
}

}  // namespace platform
