#include "platform/DialogWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHideEvent>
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
}

void DialogWidget::hideEvent(QHideEvent* event) {
  QDialog::hideEvent(event);
  // A minimised window is not hidden: only the program's own hiding ends the wait.
  if (!event->spontaneous() && modalLoop) modalLoop->quit();
}

}  // namespace platform
