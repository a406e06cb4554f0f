#include "platform/DialogWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace platform {

namespace {

// A modal dialog has a title bar and no close box: it ends only through its buttons.
constexpr Qt::WindowFlags kModalFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
constexpr Qt::WindowFlags kDocumentFlags = Qt::Window;

}  // namespace

DialogWidget::DialogWidget(bool document)
    : QDialog(nullptr, document ? kDocumentFlags : kModalFlags), document_(document) {
  // A dialog never ends the application, even when it is the last window on screen.
  setAttribute(Qt::WA_QuitOnClose, false);
}

void DialogWidget::reject() {
  if (escapeCloses) {
    // A modal window ends its wait by hiding; closing it would come back here.
    if (document_) {
      close();
    } else {
      hide();
    }
    return;
  }
  if (cancelButton < 0 || size_t(cancelButton) >= buttons.size()) return;
  QPushButton* button = buttons[size_t(cancelButton)];
  if (button->isVisible() && button->isEnabled()) button->click();
}

void DialogWidget::PlaceView() {
  if (!view) return;
  view->setGeometry(viewMargins.left(), viewMargins.top(),
                    width() - viewMargins.left() - viewMargins.right(),
                    height() - viewMargins.top() - viewMargins.bottom());
}

void DialogWidget::closeEvent(QCloseEvent* event) {
  if (!document_) {
    event->ignore();
    reject();
    return;
  }
  event->accept();
  // The owner may delete this window in its handler, so the call waits for the event loop
  // and is sent to the application: the window is never deleted inside its own event.
  QPointer<DialogWidget> self(this);
  QMetaObject::invokeMethod(
      qApp,
      [self] {
        if (!self || !self->onClosed) return;
        // A copy, because the call may delete the window and with it the stored function.
        const std::function<void()> closed = self->onClosed;
        closed();
      },
      Qt::QueuedConnection);
}

void DialogWidget::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceView();
  PlaceAnchored();
}

void DialogWidget::ShowPage() {
  const int page = tabs ? tabs->currentIndex() : -1;
  for (const Control& control : controls) {
    control.widget->setVisible(!control.hidden && (control.page < 0 || control.page == page));
  }
}

void DialogWidget::PlaceAnchored() {
  for (const Control& control : controls) {
    if (control.right < 0) continue;
    QWidget* w = control.widget;
    w->move(width() - control.right - w->width(), height() - control.bottom - w->height());
  }
}

void DialogWidget::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  for (const auto& [image, at] : pictures) painter.drawImage(at, image);
}

void DialogWidget::mousePressEvent(QMouseEvent* event) {
  QDialog::mousePressEvent(event);
  if (onMousePress) {
    // A copy: the handler may close and delete the window.
    const std::function<void()> pressed = onMousePress;
    pressed();
  }
}

void DialogWidget::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // A minimised window is not hidden: only the program's own hiding ends the wait.
  if (!event->spontaneous() && modalLoop) modalLoop->quit();
}

}  // namespace platform
