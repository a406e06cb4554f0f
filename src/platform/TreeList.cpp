#include "platform/TreeList.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalBlocker>
#include <QTreeWidgetItem>

#include <algorithm>
#include <charconv>
#include <memory>

#include "platform/TreeListWidget.h"

namespace platform {

struct TreeList::Row {
  QTreeWidgetItem* item = nullptr;
  std::vector<std::string> cells;
  std::vector<bool> bold;
  std::vector<bool> editable;
  bool folder = false;
  bool expanded = false;
  int depth = 0;
  // A top-level row added while the list was hidden waits outside the view until it is shown,
  // so that a refill costs the view one insertion instead of one per row.
  bool waiting = false;
};

// A folder whose ExpandRow runs: rows added now become its children, at insertAt. They join
// the folder's item together when the event is over.
struct TreeList::Opening {
  QTreeWidgetItem* item = nullptr;
  int depth = 0;
  int insertAt = 0;
  QList<QTreeWidgetItem*> children;
};

namespace {

QString TreeListQt(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The pixel widths of the columns for a list `available` pixels wide: the widths given first,
// then what is left shared by the other columns.
std::vector<int> TreeListColumnPixels(std::string_view spec, int columns, int available) {
  std::vector<int> widths(size_t(std::max(columns, 0)), -1);
  int given = 0;
  // Percentages are cut from the running total, so that "30%,70%" leaves nothing over.
  int64_t percentSoFar = 0;
  size_t column = 0;
  while (!spec.empty() && column < widths.size()) {
    const size_t comma = spec.find(',');
    std::string_view item = spec.substr(0, comma);
    spec = comma == std::string_view::npos ? std::string_view{} : spec.substr(comma + 1);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    const bool percent = !item.empty() && item.back() == '%';
    if (percent) item.remove_suffix(1);
    int value = 0;
    std::from_chars(item.data(), item.data() + item.size(), value);
    value = std::max(value, 0);
    if (percent) {
      widths[column] = int(available * (percentSoFar + value) / 100 - available * percentSoFar / 100);
      percentSoFar += value;
    } else {
      widths[column] = value;
    }
    given += widths[column];
    ++column;
  }
  const auto rest = std::count(widths.begin(), widths.end(), -1);
  const int share = rest > 0 ? std::max(available - given, 0) / int(rest) : 0;
  for (int& width : widths) {
    if (width < 0) width = share;
  }
  return widths;
}

}  // namespace

TreeList::TreeList(int columns) : widget_(new TreeListWidget(*this)), columns_(0) {
  // The view may outlive this list inside its window: every signal asks it for its owner.
  TreeListWidget* view = widget_;
  QObject::connect(view, &QTreeWidget::itemSelectionChanged, view, [view] {
    if (TreeList* list = view->Owner()) list->NoteSelection(false);
  });
  QObject::connect(view, &QTreeWidget::itemExpanded, view, [view](QTreeWidgetItem* item) {
    TreeList* list = view->Owner();
    if (list && !list->programExpanding_) list->Open(list->IndexOf(item));
  });
  QObject::connect(view, &QTreeWidget::itemCollapsed, view, [view](QTreeWidgetItem* item) {
    TreeList* list = view->Owner();
    if (list && !list->programExpanding_) list->Close(list->IndexOf(item));
  });
  QObject::connect(view->header(), &QHeaderView::sectionClicked, view, [view](int column) {
    TreeList* list = view->Owner();
    if (list && list->HeaderPressed) list->HeaderPressed(column);
  });
  view->setRootIsDecorated(false);
  view->header()->hide();
  SetColumnCount(columns);
}

TreeList::~TreeList() {
  if (!widget_) return;
  DropWaiting();
  widget_->Forget();
  if (!widget_->parentWidget()) {
    delete widget_;
    return;
  }
  // The window that holds the view deletes it; until then it stands there empty.
  widget_->clear();
  widget_->hide();
}

void TreeList::WidgetGone() {
  DropWaiting();
  widget_ = nullptr;
  rows_.clear();
  openings_.clear();
  selected_ = nullptr;
}

void TreeList::SetColumnCount(int columns) {
  if (!widget_) return;
  columns_ = std::max(columns, 1);
  widget_->setColumnCount(columns_);
  columnShown_.assign(size_t(columns_), false);
  PlaceColumns();
}

int TreeList::ColumnCount() const { return columns_; }

void TreeList::SetColumnWidths(std::string_view widths) {
  widths_ = widths;
  PlaceColumns();
}

int TreeList::ColumnWidth(int column) const {
  if (!widget_ || column < 0 || column >= columns_) return 0;
  return TreeListColumnPixels(widths_, columns_, InnerWidth())[size_t(column)];
}

// The width inside the frame; the view's own layout may not have run while it is hidden.
int TreeList::InnerWidth() const {
  return widget_ ? std::max(widget_->width() - 2 * widget_->frameWidth(), 0) : 0;
}

void TreeList::PlaceColumns() {
  if (!widget_) return;
  const std::vector<int> widths = TreeListColumnPixels(widths_, columns_, InnerWidth());
  for (int c = 0; c < columns_; ++c) {
    const bool shown = widths[size_t(c)] > 0;
    widget_->setColumnHidden(c, !shown);
    if (shown) widget_->setColumnWidth(c, widths[size_t(c)]);
    if (shown == columnShown_[size_t(c)]) continue;
    columnShown_[size_t(c)] = shown;
    for (const std::unique_ptr<Row>& each : rows_) {
      Row& row = *each;
      if (shown) {
        ShowCell(row, c);
      } else {
        row.item->setText(c, QString());
      }
    }
  }
}

// The view holds the texts of the columns it shows only: hidden ones are the list's alone,
// which spares a refill most of the view's work.
void TreeList::ShowCell(Row& row, int column) {
  if (column >= columns_) return;
  if (column == 0 || columnShown_[size_t(column)]) {
    const bool set = size_t(column) < row.cells.size();
    row.item->setText(column, set ? TreeListQt(row.cells[size_t(column)]) : QString());
  }
  if (size_t(column) < row.bold.size() && row.bold[size_t(column)]) ShowBold(row, column, true);
}

void TreeList::ShowBold(Row& row, int column, bool bold) {
  QFont font = widget_->font();
  font.setBold(bold);
  row.item->setFont(column, font);
}

void TreeList::SetHeadings(const std::vector<std::string>& headings) {
  headings_ = headings;
  if (!widget_) return;
  QStringList labels;
  for (const std::string& heading : headings) labels << TreeListQt(heading);
  widget_->setHeaderLabels(labels);
  widget_->header()->setVisible(!headings.empty());
  // Setting the labels may add columns; the list keeps its own count.
  widget_->setColumnCount(columns_);
  PlaceColumns();
}

std::string TreeList::Heading(int column) const {
  if (column < 0 || size_t(column) >= headings_.size()) return {};
  return headings_[size_t(column)];
}

void TreeList::AddRow(std::string_view text) { AddAnyRow(text, false); }

void TreeList::AddFolder(std::string_view text) { AddAnyRow(text, true); }

void TreeList::AddAnyRow(std::string_view text, bool folder) {
  if (!widget_) return;
  auto* item = new QTreeWidgetItem();
  item->setText(0, TreeListQt(text));
  if (folder) {
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    if (!widget_->rootIsDecorated()) widget_->setRootIsDecorated(true);
  }
  auto row = std::make_unique<Row>(Row{item, {std::string(text)}, {}, {}, folder, false, 0, false});
  row->cells.reserve(size_t(columns_));
  if (openings_.empty()) {
    row->waiting = !visible_;
    waiting_ = waiting_ || row->waiting;
    if (!row->waiting) widget_->addTopLevelItem(item);
    last_ = int(rows_.size());
    rows_.push_back(std::move(row));
    return;
  }
  Opening& opening = openings_.back();
  opening.children.append(item);
  row->depth = opening.depth + 1;
  last_ = opening.insertAt;
  rows_.insert(rows_.begin() + last_, std::move(row));
  // Every folder being opened holds the new row, so each one's next place moves down.
  for (Opening& each : openings_) ++each.insertAt;
}

void TreeList::ShowWaiting() {
  if (!widget_ || !waiting_) return;
  waiting_ = false;
  QList<QTreeWidgetItem*> items;
  for (const std::unique_ptr<Row>& each : rows_) {
    Row& row = *each;
    if (!row.waiting) continue;
    row.waiting = false;
    items.append(row.item);
  }
  widget_->addTopLevelItems(items);
  // A folder opened outside the view opens in it now.
  ExpandInView(0, RowCount());
}

void TreeList::ExpandInView(int first, int end) {
  programExpanding_ = true;
  for (int r = first; r < end; ++r) {
    if (rows_[size_t(r)]->expanded) rows_[size_t(r)]->item->setExpanded(true);
  }
  programExpanding_ = false;
}

void TreeList::DropWaiting() {
  for (const std::unique_ptr<Row>& each : rows_) {
    Row& row = *each;
    if (row.waiting) delete row.item;
  }
  for (Opening& opening : openings_) {
    qDeleteAll(opening.children);
    opening.children.clear();
  }
  waiting_ = false;
}

int TreeList::LastIndex() const { return last_; }

int TreeList::RowCount() const { return int(rows_.size()); }

void TreeList::RemoveAllRows() {
  if (!widget_) return;
  const bool dropped = selected_ != nullptr;
  selected_ = nullptr;
  {
    const QSignalBlocker quiet(widget_);
    widget_->clear();
  }
  DropWaiting();
  rows_.clear();
  // A folder whose opening emptied the list gets no children.
  for (Opening& opening : openings_) opening.item = nullptr;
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
  if (r.cells.size() <= size_t(column)) r.cells.resize(size_t(column) + 1);
  r.cells[size_t(column)] = text;
  ShowCell(r, column);
}

bool TreeList::CellBold(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0) return false;
  const std::vector<bool>& bold = rows_[size_t(row)]->bold;
  return size_t(column) < bold.size() && bold[size_t(column)];
}

void TreeList::SetCellBold(int row, int column, bool bold) {
  if (row < 0 || row >= RowCount() || column < 0) return;
  Row& r = *rows_[size_t(row)];
  if (r.bold.size() <= size_t(column)) r.bold.resize(size_t(column) + 1);
  r.bold[size_t(column)] = bold;
  if (column < columns_) ShowBold(r, column, bold);
}

bool TreeList::CellEditable(int row, int column) const {
  if (row < 0 || row >= RowCount() || column < 0) return false;
  const std::vector<bool>& editable = rows_[size_t(row)]->editable;
  return size_t(column) < editable.size() && editable[size_t(column)];
}

void TreeList::SetCellEditable(int row, int column, bool editable) {
  if (row < 0 || row >= RowCount() || column < 0) return;
  Row& r = *rows_[size_t(row)];
  if (r.editable.size() <= size_t(column)) r.editable.resize(size_t(column) + 1);
  r.editable[size_t(column)] = editable;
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

void TreeList::Open(int row) {
  if (row < 0 || row >= RowCount()) return;
  Row& r = *rows_[size_t(row)];
  if (!r.folder || r.expanded) return;
  r.expanded = true;
  programExpanding_ = true;
  r.item->setExpanded(true);
  programExpanding_ = false;
  openings_.push_back(Opening{r.item, r.depth, row + 1, {}});
  if (ExpandRow) ExpandRow(row);
  Opening opening = std::move(openings_.back());
  openings_.pop_back();
  if (!opening.item) return;
  opening.item->addChildren(opening.children);
  ExpandInView(row + 1, opening.insertAt);
}

void TreeList::Close(int row) {
  // While a folder opens its new rows are not yet under their folders: nothing closes then.
  if (!widget_ || !openings_.empty() || row < 0 || row >= RowCount()) return;
  Row& r = *rows_[size_t(row)];
  if (!r.folder || !r.expanded) return;
  r.expanded = false;
  int end = row + 1;
  bool dropped = false;
  while (end < RowCount() && rows_[size_t(end)]->depth > r.depth) {
    dropped = dropped || rows_[size_t(end)]->item == selected_;
    ++end;
  }
  if (dropped) selected_ = nullptr;
  {
    const QSignalBlocker quiet(widget_);
    qDeleteAll(r.item->takeChildren());
    // The view would move a lost selection to the folder; the list has none then.
    if (dropped) widget_->selectionModel()->clear();
    programExpanding_ = true;
    r.item->setExpanded(false);
    programExpanding_ = false;
  }
  const int removed = end - row - 1;
  rows_.erase(rows_.begin() + row + 1, rows_.begin() + end);
  if (last_ > row) last_ = last_ < end ? -1 : last_ - removed;
  NoteSelection(dropped);
}

int TreeList::Selected() const {
  if (!widget_) return -1;
  const QList<QTreeWidgetItem*> items = widget_->selectedItems();
  return items.isEmpty() ? -1 : IndexOf(items.front());
}

void TreeList::SetSelected(int row) {
  if (!widget_) return;
  ShowWaiting();
  if (row < 0 || row >= RowCount()) {
    widget_->clearSelection();
    return;
  }
  widget_->setCurrentItem(rows_[size_t(row)]->item);
}

void TreeList::NoteSelection(bool dropped) {
  if (!widget_) return;
  const QList<QTreeWidgetItem*> items = widget_->selectedItems();
  const void* now = items.isEmpty() ? nullptr : items.front();
  if (now == selected_ && !dropped) return;
  selected_ = now;
  OnChange();
}

int TreeList::IndexOf(const void* item) const {
  for (size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i]->item == item) return int(i);
  }
  return -1;
}

void TreeList::SetVisible(bool visible) {
  visible_ = visible;
  if (visible) ShowWaiting();
  // Hiding is for refilling: the list stays in its window and is drawn again once shown.
  if (widget_) widget_->setUpdatesEnabled(visible);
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
  if (row < 0 || row >= RowCount() || !rows_[size_t(row)]->folder) return;
  ShowWaiting();
  // Through the view, as the user's click goes.
  rows_[size_t(row)]->item->setExpanded(!rows_[size_t(row)]->expanded);
}

void TreeList::ClickHeading(int column) {
  if (widget_) emit widget_->header()->sectionClicked(column);
}

void TreeList::MoveFocus(bool in) {
  if (!widget_) return;
  QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::OtherFocusReason);
  QCoreApplication::sendEvent(widget_, &event);
}

}  // namespace platform
