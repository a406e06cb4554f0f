/*
 * Translates the rows of a TreeList into a flat Qt table, reading them from the list at each
 * request and keeping no copy. The hierarchy exists only as text put before column 0. After
 * Forget, or while the list is being refilled, it reports no rows, so the view does not touch rows
 * that are changing.
 */
#include "platform/TreeListModel.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include "platform/TreeListRow.h"

namespace platform {

namespace {

// A level of indentation, and the triangles of a closed and an open folder.
constexpr const char* kTreeIndent = "\u2003\u2003";
constexpr const char* kTreeClosed = "\u25B8 ";
constexpr const char* kTreeOpen = "\u25BE ";
// What stands in for the triangle on a row that is no folder, inside a folder.
constexpr const char* kTreeLeafPad = "\u2002\u2002";

}  // namespace

TreeListModel::TreeListModel(TreeList& owner, QObject* parent)
    : QAbstractTableModel(parent), owner_(&owner) {}

// At depth 2 a folder gets two indents and its triangle, and another row two indents and a pad. At
// depth 0 a row that is no folder gets nothing.
QString TreeListModel::Lead(int depth, bool folder, bool open) const {
  QString lead;
  for (int level = 0; level < depth; ++level) lead += QString::fromUtf8(kTreeIndent);
  if (folder) return lead + QString::fromUtf8(open ? kTreeOpen : kTreeClosed);
  return depth > 0 ? lead + QString::fromUtf8(kTreeLeafPad) : lead;
}

// Measures the same text that data puts before a folder's name, so the clickable area follows the
// drawn triangle. It always measures the closed one.
int TreeListModel::LeadWidth(int depth, const QFont& font) const {
  return QFontMetrics(font).horizontalAdvance(Lead(depth, true, false));
}

int TreeListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent asks for children of a row, and a flat table has none.
  if (parent.isValid() || !owner_ || owner_->refilling_) return 0;
  return int(owner_->rows_.size());
}

int TreeListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !owner_ ? 0 : owner_->columns_;
}

QVariant TreeListModel::data(const QModelIndex& index, int role) const {
  if (!owner_ || owner_->refilling_ || !index.isValid()) return {};
  // The cast turns a negative row into a huge number, so one comparison covers both ends.
  if (size_t(index.row()) >= owner_->rows_.size()) return {};
  const TreeList::Row& row = *owner_->rows_[size_t(index.row())];
  const auto column = size_t(index.column());
  if (role == Qt::DisplayRole) {
    // A row's cells reach only as far as they were set, so a missing one reads as empty text.
    QString text = column < row.cells.size() ? QString::fromStdString(row.cells[column]) : QString();
    return column == 0 ? Lead(row.depth, row.folder, row.expanded) + text : text;
  }
  if (role == Qt::FontRole && column < row.bold.size() && row.bold[column]) {
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return font;
  }
  return {};
}

QVariant TreeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!owner_ || orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return QString::fromStdString(owner_->Heading(section));
}

void TreeListModel::Reset() {
  beginResetModel();
  endResetModel();
}

// Callers pass only cells inside the rows and shown columns, and not during a refill, when index
// would give an invalid index.
void TreeListModel::CellChanged(int row, int column) {
  const QModelIndex at = index(row, column);
  emit dataChanged(at, at);
}

}  // namespace platform
