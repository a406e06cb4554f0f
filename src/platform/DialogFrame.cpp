/*
 * Keeps anchored controls at their distances from the window's edges and passes activation and
 * field keys to the owner's handlers. It works as an event filter on the dialog widget: a resize
 * runs PlaceAll, which places controls from the stored gaps, so the gaps must be measured again
 * after a control is moved by other means. Events from other watched objects go to FieldKey. The
 * filter consumes nothing, so the widgets still handle their events.
 */
#include "platform/DialogFrame.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>

#include <functional>
#include <string>

#include "platform/DialogWidget.h"
#include "platform/DialogWindow.h"

namespace platform {

DialogFrame::DialogFrame(DialogWindow& owner, DialogWidget& widget)
    : QObject(&widget), owner_(owner), widget_(widget) {
  // Of and DialogFit find the frame by this name.
  setObjectName(QStringLiteral("DialogFrame"));
  widget.installEventFilter(this);
}

DialogFrame& DialogFrame::Of(DialogWindow& owner, DialogWidget& widget) {
  auto* frame = widget.findChild<DialogFrame*>(QStringLiteral("DialogFrame"), Qt::FindDirectChildrenOnly);
  // The widget is the new frame's parent and deletes it, so one frame serves each widget.
  return frame ? *frame : *new DialogFrame(owner, widget);
}

void DialogFrame::PlaceAll() {
  const int w = widget_.width(), h = widget_.height();
  if (menuBar) menuBar->setGeometry(0, 0, w, menuBar->sizeHint().height());
  for (const Anchored& a : anchored) {
    QRect r = a.control->geometry();
    if (a.left && a.right) {
      r.setLeft(a.leftGap);
      // In a window 100 wide, gaps of 60 and 60 would give -20; the width stops at 0.
      r.setWidth(std::max(0, w - a.leftGap - a.rightGap));
    } else if (a.right) {
      // Held at the right alone, the control keeps its width: 400 - 20 - 80 puts it at 300.
      r.moveLeft(w - a.rightGap - r.width());
    }
    if (a.top && a.bottom) {
      r.setTop(a.topGap);
      r.setHeight(std::max(0, h - a.topGap - a.bottomGap));
    } else if (a.bottom) {
      r.moveTop(h - a.bottomGap - r.height());
    }
    a.control->setGeometry(r);
  }
}

void DialogFrame::MeasureGaps() {
  for (Anchored& a : anchored) MeasureGaps(a);
}

void DialogFrame::MeasureGaps(Anchored& a) const {
  const QRect r = a.control->geometry();
  a.leftGap = r.left();
  a.topGap = r.top();
  a.rightGap = widget_.width() - r.left() - r.width();
  a.bottomGap = widget_.height() - r.top() - r.height();
}

void DialogFrame::MakeRoomAbove(int height) {
  for (QWidget* child : widget_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child != menuBar && !child->isWindow()) child->move(child->x(), child->y() + height);
  }
  // The moved controls' top gaps must follow, or the next PlaceAll would pull those stretched
  // between top and bottom back up.
  for (Anchored& a : anchored) a.topGap += height;
}

bool DialogFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &widget_) return FieldKey(watched, event);
  // A copy of the handler: it may close the window.
  std::function<void()> handler;
  switch (event->type()) {
    case QEvent::Resize: PlaceAll(); break;
    case QEvent::WindowActivate: handler = owner_.Activated; break;
    case QEvent::WindowDeactivate: handler = owner_.Deactivated; break;
    default: break;
  }
  if (handler) handler();
  return false;
}

// Return and Enter are told by the key: a shortcut also gives a control character as its text
// (Ctrl+C the code 3 of Enter, Ctrl+M the 13 of Return), which is no typed character at all.
std::string DialogFrame::FieldKeyText(const QKeyEvent& key) {
  if (key.key() == Qt::Key_Return) return "\r";
  if (key.key() == Qt::Key_Enter) return "\x03";
  const QString text = key.text();
  // Backspace and Delete also come as control characters, and so give an empty text.
  const bool control = text.size() == 1 && (text[0].unicode() < 0x20 || text[0].unicode() == 0x7F);
  return control ? std::string() : text.toStdString();
}

bool DialogFrame::FieldKey(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !owner_.FieldKeyDown) return false;
  for (size_t id = 0; id < widget_.controls.size(); ++id) {
    if (widget_.controls[id].widget != watched) continue;
    // Copied, so that the handler may replace FieldKeyDown while it runs. It is called before the
    // field itself takes the key.
    const auto handler = owner_.FieldKeyDown;
    handler(int(id), FieldKeyText(*static_cast<QKeyEvent*>(event)));
    break;
  }
  return false;
}

}  // namespace platform
