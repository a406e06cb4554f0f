/*
 * Draws the stored image unscaled from the top left corner and turns size changes into a Refresh
 * of the owner.
 */
#include "platform/PictureCanvasWidget.h"

#include <QPainter>
#include <QResizeEvent>

#include "platform/PictureCanvas.h"

namespace platform {

PictureCanvasWidget::PictureCanvasWidget(PictureCanvas& owner) : owner_(&owner) {}

PictureCanvasWidget::~PictureCanvasWidget() {
  // Null after Forget, when the canvas is going first.
  if (owner_) owner_->WidgetGone();
}

void PictureCanvasWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, Image);
}

void PictureCanvasWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (owner_ && event->size() != event->oldSize()) owner_->Refresh();
}

}  // namespace platform
