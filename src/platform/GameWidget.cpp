#include "platform/GameWidget.h"

#include <cmath>
#include <utility>

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

namespace platform {

namespace {

KeyPress::Code GameKeyCode(int key) {
  switch (key) {
    case Qt::Key_Return: return KeyPress::Code::Return;
    case Qt::Key_Enter: return KeyPress::Code::Enter;
    case Qt::Key_Backspace: return KeyPress::Code::Delete;
    case Qt::Key_Delete: return KeyPress::Code::ForwardDelete;
    case Qt::Key_Space: return KeyPress::Code::Space;
    case Qt::Key_Up: return KeyPress::Code::Up;
    case Qt::Key_Down: return KeyPress::Code::Down;
    case Qt::Key_Left: return KeyPress::Code::Left;
    case Qt::Key_Right: return KeyPress::Code::Right;
    case Qt::Key_PageUp: return KeyPress::Code::PageUp;
    case Qt::Key_PageDown: return KeyPress::Code::PageDown;
    case Qt::Key_Help: return KeyPress::Code::Help;
    case Qt::Key_F1: return KeyPress::Code::F1;
    case Qt::Key_F12: return KeyPress::Code::F12;
    default: return KeyPress::Code::Other;
  }
}

}  // namespace

GameWidget::GameWidget(GameWindowEvents& events) : events_(events) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int GameWidget::BarHeight() const {
  return Bar && !Bar->isHidden() ? Bar->sizeHint().height() : 0;
}

QRect GameWidget::ShownRect() const {
  const int top = BarHeight();
  const int cw = width(), ch = height() - top;
  const int iw = Content.width(), ih = Content.height();
  if (iw <= 0 || ih <= 0 || cw <= 0 || ch <= 0) return {};
  if (cw == iw && ch == ih) return {0, top, iw, ih};
  // The larger scale that still fits both sides, in integers to stay exact.
  int w = cw, h = int(int64_t(ih) * cw / iw);
  if (h > ch) {
    h = ch;
    w = int(int64_t(iw) * ch / ih);
  }
  return {(cw - w) / 2, top + (ch - h) / 2, w, h};
}

void GameWidget::resizeEvent(QResizeEvent* event) {
  if (Bar) Bar->setGeometry(0, 0, width(), BarHeight());
  QWidget::resizeEvent(event);
}

QPoint GameWidget::ToContent(QPointF client) const {
  const QRect shown = ShownRect();
  if (shown.isEmpty()) return client.toPoint();
  const double x = (client.x() - shown.left()) * Content.width() / shown.width();
  const double y = (client.y() - shown.top()) * Content.height() / shown.height();
  return {int(std::floor(x)), int(std::floor(y))};
}

void GameWidget::HidePointer() {
  PointerHidden = true;
  setCursor(Qt::BlankCursor);
}

void GameWidget::ShowPointer() {
  if (!PointerHidden) return;
  PointerHidden = false;
  setCursor(Shape);
}

void GameWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect shown = ShownRect();
  painter.fillRect(rect(), Qt::black);
  if (shown.isEmpty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, shown.size() != Content.size());
  painter.drawImage(shown, Content);
}

void GameWidget::ReportActive(bool active) {
  if (active == reportedActive_) return;
  reportedActive_ = active;
  events_.WindowActivate(active);
}

void GameWidget::ActivateForInput() {
  if (reportedActive_) return;
  activateWindow();
  ReportActive(true);
}

bool GameWidget::event(QEvent* event) {
  if (event->type() == QEvent::WindowUnblocked) TakeBackActivation();
  return QWidget::event(event);
}

// Where no window manager hands the activation back (a bare X server), a modal dialog that
// closes leaves no window active, and the window drops the wheel and the pointer's moves
// until a press or a key wakes it. Once the events of the closing have passed, the window
// takes the activation back unless another window of the program holds it, a new modal
// dialog has opened meanwhile, or the dialog stood above another window of the program,
// which takes the activation back itself (the window manager's answer may come later).
void GameWidget::TakeBackActivation() {
  const QPointer<QWidget> owner = std::exchange(closedAbove_, nullptr);
  QTimer::singleShot(0, this, [this, owner] {
    if (owner && owner->isVisible()) return;
    if (!isVisible() || isActiveWindow() || QApplication::activeModalWidget()) return;
    const QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible()) return;
    activateWindow();
  });
}

void GameWidget::mousePressEvent(QMouseEvent* event) {
  ActivateForInput();
  const QPoint p = ToContent(event->position());
  const bool contextual = event->button() == Qt::RightButton ||
                          (event->button() == Qt::LeftButton &&
                           event->modifiers().testFlag(Qt::MetaModifier));
  events_.WindowMouseDown(p.x(), p.y(), contextual);
}

void GameWidget::mouseMoveEvent(QMouseEvent* event) {
  ShowPointer();
  const QPoint p = ToContent(event->position());
  if (event->buttons() & Qt::LeftButton) {
    events_.WindowMouseDrag(p.x(), p.y());
  } else {
    events_.WindowMouseMove(p.x(), p.y());
  }
}

void GameWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint p = ToContent(event->position());
  events_.WindowMouseUp(p.x(), p.y());
}

void GameWidget::wheelEvent(QWheelEvent* event) {
  wheelRest_ += event->angleDelta().y();
  const int notches = wheelRest_ / 120;
  wheelRest_ -= notches * 120;
  if (notches != 0) events_.WindowWheel(notches);
}

void GameWidget::keyPressEvent(QKeyEvent* event) {
  ActivateForInput();
  KeyPress key;
  key.Key = GameKeyCode(event->key());
  key.Text = event->text().toStdString();
  key.Command = event->modifiers().testFlag(Qt::ControlModifier);  // the Linux Command key
  key.Shift = event->modifiers().testFlag(Qt::ShiftModifier);
  key.Control = event->modifiers().testFlag(Qt::MetaModifier);
  events_.WindowKeyDown(key);
}

void GameWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) ReportActive(isActiveWindow());
  QWidget::changeEvent(event);
}

void GameWidget::closeEvent(QCloseEvent* event) {
  if (events_.WindowCloseRequest()) {
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace platform
