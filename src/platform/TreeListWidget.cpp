/*
 * Shows the list's flat model in a QTreeView with the tree features turned off, and passes focus,
 * mouse and resize events to the owning list. Each handler tests owner_, which Forget clears when
 * the list goes first; if the view goes first, its destructor tells the list.
 */
#include "platform/TreeListWidget.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "platform/TreeList.h"
#include "platform/TreeListModel.h"

namespace platform {

// The model is a child of the view, so Qt deletes it with the view.
TreeListWidget::TreeListWidget(TreeList& owner)
    : owner_(&owner), model_(new TreeListModel(owner, this)) {
  setModel(model_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The rows are flat to the view: the list draws the hierarchy in the texts itself.
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setIndentation(0);
  setSortingEnabled(false);
  setUniformRowHeights(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The list sets the column widths itself; a stretched last section would override them.
  header()->setStretchLastSection(false);
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(false);
}

TreeListWidget::~TreeListWidget() {
  if (owner_) owner_->WidgetGone();
}

void TreeListWidget::Forget() {
  owner_ = nullptr;
  model_->Forget();
}

void TreeListWidget::focusInEvent(QFocusEvent* event) {
  QTreeView::focusInEvent(event);
  if (owner_) owner_->OnGotFocus();
}

void TreeListWidget::focusOutEvent(QFocusEvent* event) {
  QTreeView::focusOutEvent(event);
  if (owner_) owner_->OnLostFocus();
}

void TreeListWidget::mousePressEvent(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  const QModelIndex index = indexAt(at);
  if (owner_ && index.isValid() && index.column() == 0 && owner_->IsFolder(index.row())) {
    // The triangle and a little margin around it.
    const int lead = model_->LeadWidth(owner_->Depth(index.row()), font()) + 6;
    // A press on the triangle toggles the folder and skips the base handler, so the selection
    // stays as it was. With a lead width of 30, a press 35 pixels in toggles and one 36 pixels in
    // selects the row.
    if (at.x() - visualRect(index).left() < lead) {
      owner_->ToggleByUser(index.row());
      event->accept();
      return;
    }
  }
  QTreeView::mousePressEvent(event);
}

void TreeListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeView::mouseDoubleClickEvent(event);
  if (owner_ && owner_->DoubleClick) owner_->DoubleClick();
}

void TreeListWidget::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  // Percentages and shared widths depend on the view's width.
  if (owner_) owner_->PlaceColumns();
}

}  // namespace platform
