#include "platform/TreeListWidget.h"

#include <QHeaderView>

#include "platform/TreeList.h"

namespace platform {

TreeListWidget::TreeListWidget(TreeList& owner) : owner_(&owner) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The owner toggles folders on a double click itself when it wants to.
  setExpandsOnDoubleClick(false);
  setSortingEnabled(false);
  setUniformRowHeights(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  header()->setStretchLastSection(false);
  header()->setSectionsClickable(true);
  header()->setSortIndicatorShown(false);
}

TreeListWidget::~TreeListWidget() {
  if (owner_) owner_->WidgetGone();
}

void TreeListWidget::focusInEvent(QFocusEvent* event) {
  QTreeWidget::focusInEvent(event);
  if (owner_) owner_->OnGotFocus();
}

void TreeListWidget::focusOutEvent(QFocusEvent* event) {
  QTreeWidget::focusOutEvent(event);
  if (owner_) owner_->OnLostFocus();
}

void TreeListWidget::mouseDoubleClickEvent(QMouseEvent* event) {
  QTreeWidget::mouseDoubleClickEvent(event);
  if (owner_ && owner_->DoubleClick) owner_->DoubleClick();
}

void TreeListWidget::resizeEvent(QResizeEvent* event) {
  QTreeWidget::resizeEvent(event);
  if (owner_) owner_->PlaceColumns();
}

}  // namespace platform
