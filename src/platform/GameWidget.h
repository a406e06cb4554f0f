#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/GameWindowEvents.h"

namespace platform {

// The Qt side of GameWindow: paints the content image scaled with bands and turns Qt's
// input events into GameWindowEvents in content coordinates.
class GameWidget : public QWidget {
 public:
  explicit GameWidget(GameWindowEvents& events);

  QImage Content;
  // The menu bar along the top of the client area, a child of this widget; none without one.
  QWidget* Bar = nullptr;
  // The height the bar takes from the client area; 0 while it is hidden or absent.
  int BarHeight() const;
  bool PointerHidden = false;
  Qt::CursorShape Shape = Qt::ArrowCursor;

  // The content's place in the client area: scaled to fit, centred.
  QRect ShownRect() const;
  QPoint ToContent(QPointF client) const;
  void HidePointer();
  void ShowPointer();
  // The modal dialog closing now stood above `owner`, another window of the program (none for
  // the game window itself): that window takes the activation back, not the game window.
  static void DialogClosedAbove(QWidget* owner) { closedAbove_ = owner; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // A press or key reaching the window makes it the active one, also where no window manager
  // reports the activation (a bare X server).
  void ActivateForInput();
  void TakeBackActivation();
  void ReportActive(bool active);

  static inline QPointer<QWidget> closedAbove_;

  GameWindowEvents& events_;
  bool reportedActive_ = true;
  int wheelRest_ = 0;
};

}  // namespace platform
