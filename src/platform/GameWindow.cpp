#include "platform/GameWindow.h"

#include <QMenu>
#include <QMenuBar>

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "platform/GameWidget.h"

namespace platform {

GameWindow::GameWindow(GameWindowEvents& events)
    : widget_(std::make_unique<GameWidget>(events)) {
  SetContentSize(320, 240);
}

GameWindow::~GameWindow() = default;

void GameWindow::SetTitle(std::string_view title) {
  widget_->setWindowTitle(QString::fromUtf8(title.data(), qsizetype(title.size())));
}

std::string GameWindow::Title() const { return widget_->windowTitle().toStdString(); }

void GameWindow::SetContentSize(int width, int height) {
  if (width < 1 || height < 1) return;
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return;
  image.fill(Qt::black);
  widget_->Content = std::move(image);
  areaWidth_ = width;
  areaHeight_ = height;
  if (!fullScreen_) ResizeToArea();
  widget_->update();
}

void GameWindow::ResizeToArea() {
  includedBar_ = widget_->BarHeight();
  widget_->resize(areaWidth_, areaHeight_ + includedBar_);
}

// The bar's commands belong to the window, not only to the bar: their keys work while the bar
// is hidden (full screen). The window and the bar share each command's one action, so a key
// fires it once whether the bar shows or not.
void GameWindow::SetMenuBar(QMenuBar* bar) {
  if (QWidget* old = widget_->Bar; old && old != bar) {
    for (QAction* action : widget_->actions()) widget_->removeAction(action);
    old->hide();
  }
  widget_->Bar = bar;
  if (bar) {
    bar->setParent(widget_.get());
    for (const QMenu* menu : bar->findChildren<QMenu*>()) widget_->addActions(menu->actions());
  }
  MenuBarChanged();
}

// The area below the bar keeps its size, the one the player gave the window included: the
// window grows or shrinks by the bar. A maximised window keeps the size the manager gave it.
void GameWindow::MenuBarChanged() {
  const int barHeight = widget_->BarHeight();
  if (QWidget* bar = widget_->Bar) bar->setGeometry(0, 0, widget_->width(), barHeight);
  if (!fullScreen_ && barHeight != includedBar_) {
    if (widget_->isMaximized()) {
      includedBar_ = barHeight;
    } else {
      KeepArea();
      ResizeToArea();
    }
  }
  widget_->update();
}

void GameWindow::KeepArea() {
  areaWidth_ = widget_->width();
  areaHeight_ = widget_->height() - includedBar_;
}

int GameWindow::Width() const { return widget_->Content.width(); }
int GameWindow::Height() const { return widget_->Content.height(); }

void GameWindow::SetMinimumSize(int width, int height) { widget_->setMinimumSize(width, height); }

// By the client area, whose place does not depend on the frame: a window manager that is
// just putting its frame back (after full screen) reports none yet.
void GameWindow::Move(int left, int top) {
  widget_->setGeometry(left, top, widget_->width(), widget_->height());
}
int GameWindow::Left() const { return widget_->geometry().x(); }
int GameWindow::Top() const { return widget_->geometry().y(); }

// By the client area too, as Move places it. The toolkit tells the window manager whether a
// place asked for is the frame's corner or the client's by the last call that placed the
// window; a manager that keeps a maximised window's normal place as asked would read it the
// other way once Move had changed that, and put the window back off by its title bar.
void GameWindow::Centre() {
  const QScreen* screen = widget_->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  widget_->setGeometry(area.left() + (area.width() - widget_->width()) / 2,
                       area.top() + (area.height() - widget_->height()) / 2, widget_->width(),
                       widget_->height());
}

void GameWindow::Show() {
  widget_->show();
  widget_->raise();
  widget_->activateWindow();
}

void GameWindow::Hide() { widget_->hide(); }
bool GameWindow::Visible() const { return widget_->isVisible(); }

// Full screen is added to the window's state and taken away again, so that a maximised window
// comes back maximised, and the manager keeps the size it had before it was maximised.
void GameWindow::SetFullScreen(bool on) {
  if (on && !fullScreen_) KeepArea();
  fullScreen_ = on;
  const Qt::WindowStates state = widget_->windowState();
  if (on) {
    // Without a window manager nobody acts on the full-screen state: the window takes the
    // screen itself first (under one, the place the manager then gives it anyway; a change
    // of place after the state would end it). A maximised window has a manager, which would
    // take the new place for the one the window had before it was maximised.
    const QScreen* screen = widget_->screen();
    if (screen && !(state & Qt::WindowMaximized)) widget_->setGeometry(screen->geometry());
    widget_->setWindowState((state & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
    widget_->setVisible(true);
    widget_->activateWindow();
  } else {
    widget_->setWindowState(state & ~(Qt::WindowFullScreen | Qt::WindowMinimized));
    widget_->setVisible(true);
    if (!(state & Qt::WindowMaximized)) ResizeToArea();
  }
}

bool GameWindow::FullScreen() const { return fullScreen_; }
bool GameWindow::IsActive() const { return widget_->isActiveWindow(); }
void GameWindow::Close() { widget_->close(); }

void GameWindow::Put(const Picture& source, int sx, int sy, int w, int h, int dx, int dy) {
  if (!source.image_ || w <= 0 || h <= 0) return;
  QPainter painter(&widget_->Content);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(dx, dy), *source.image_, QRect(sx, sy, w, h));
  painter.end();
  // The changed block in client pixels, one pixel wider for the scaling's rounding.
  const QRect shown = widget_->ShownRect();
  const QImage& content = widget_->Content;
  if (shown.isEmpty()) return;
  const int cx = shown.left() + dx * shown.width() / content.width();
  const int cy = shown.top() + dy * shown.height() / content.height();
  const int cw = w * shown.width() / content.width() + 2;
  const int ch = h * shown.height() / content.height() + 2;
  widget_->update(QRect(cx - 1, cy - 1, cw, ch));
}

void GameWindow::Fill(int x, int y, int w, int h, Color colour) {
  if (w <= 0 || h <= 0) return;
  QPainter painter(&widget_->Content);
  painter.fillRect(QRect(x, y, w, h), QColor(colour.Red, colour.Green, colour.Blue));
  painter.end();
  widget_->update();
}

uint32_t GameWindow::ContentPixel(int x, int y) const {
  const QImage& content = widget_->Content;
  if (x < 0 || y < 0 || x >= content.width() || y >= content.height()) return 0;
  return content.pixel(x, y);
}

void GameWindow::Flush() {
  if (widget_->isVisible()) widget_->repaint();
}

void GameWindow::SetCursor(Cursor cursor) {
  cursor_ = cursor;
  widget_->Shape = cursor == Cursor::Hand ? Qt::PointingHandCursor : Qt::ArrowCursor;
  if (!widget_->PointerHidden) widget_->setCursor(widget_->Shape);
}

void GameWindow::HidePointer() { widget_->HidePointer(); }
bool GameWindow::PointerHidden() const { return widget_->PointerHidden; }

GameWindow::Place GameWindow::Shown() const {
  const QRect r = widget_->ShownRect();
  return {r.left(), r.top(), r.width(), r.height()};
}

void GameWindow::ClientToContent(int cx, int cy, int& x, int& y) const {
  const QPoint p = widget_->ToContent(QPointF(cx, cy));
  x = p.x();
  y = p.y();
}

void GameWindow::ResizeClientForTest(int width, int height) { widget_->resize(width, height); }

}  // namespace platform
