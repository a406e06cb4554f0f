#pragma once

#include <QAbstractTableModel>
#include <QFont>

namespace platform {

class TreeList;

// The rows of a TreeList as the view reads them: one flat table, each row's text indented by
// its depth, a folder's text behind its disclosure triangle. The view reads only what it
// draws, so a list of any length costs the view little to refill.
class TreeListModel : public QAbstractTableModel {
 public:
  explicit TreeListModel(TreeList& owner, QObject* parent);

  void Forget() { owner_ = nullptr; }
  // The width of the indent and triangle of column 0 in a row of this depth.
  int LeadWidth(int depth, const QFont& font) const;

  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The model's notifications, for the list that changes the rows.
  using QAbstractTableModel::beginInsertRows;
  using QAbstractTableModel::beginRemoveRows;
  using QAbstractTableModel::beginResetModel;
  using QAbstractTableModel::endInsertRows;
  using QAbstractTableModel::endRemoveRows;
  using QAbstractTableModel::endResetModel;
  // Everything may have changed: the view reads the rows anew.
  void Reset();
  void CellChanged(int row, int column);

 private:
  QString Lead(int depth, bool folder, bool open) const;

  TreeList* owner_;
};

}  // namespace platform
