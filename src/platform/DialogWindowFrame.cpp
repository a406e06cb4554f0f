// The dialog window as an inspector window uses it: its place on the screen, anchored
// controls, its menu bar, its activation and its editable fields.

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>

#include "platform/DialogFrame.h"
#include "platform/DialogWidget.h"
#include "platform/DialogWindow.h"
#include "platform/MenuBar.h"

namespace platform {

namespace {

// An id is the control's index in `controls`. An id out of range gives null, which callers test or
// pass to qobject_cast, where null stays null.
QWidget* FrameControlAt(const DialogWidget& widget, int id) {
  if (id < 0 || size_t(id) >= widget.controls.size()) return nullptr;
  return widget.controls[size_t(id)].widget;
}

// Adds a made field under the next id, as the other further controls are added.
int AddFrameControl(DialogWidget& widget, QWidget* control, const DialogWindow::Place& place,
                    int page) {
  control->setGeometry(place.left, place.top, place.width, place.height);
  widget.controls.push_back(DialogWidget::Control{control, page});
  // Run after the push, so that the new control is already in the list with its page.
  widget.ShowPage();
  // With four controls already there, the new one is the fifth and gets id 4. Ids stay right only
  // while nothing is taken out of the list or reordered.
  return int(widget.controls.size()) - 1;
}

QString FrameQt(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

}  // namespace

bool DialogWindow::ShowsMenuBar(MenuBar& bar) const {
  // Looked up by object name among the direct children, so a dialog that has no frame yet simply
  // answers false.
  const auto* frame = widget_->findChild<DialogFrame*>(QStringLiteral("DialogFrame"),
                                                       Qt::FindDirectChildrenOnly);
  // isVisibleTo asks whether the bar would show once the dialog does, so the answer also holds
  // while the dialog itself is hidden.
  return frame && frame->menuBar && frame->menuBar == bar.Native() &&
         frame->menuBar->parentWidget() == widget_.get() &&
         frame->menuBar->isVisibleTo(widget_.get());
}

void DialogWindow::SetPosition(int left, int top) { widget_->move(left, top); }

int DialogWindow::Left() const { return widget_->x(); }

int DialogWindow::Top() const { return widget_->y(); }

void DialogWindow::SetMaximumSize(int width, int height) { widget_->setMaximumSize(width, height); }

// The entry is stored first and measured in place, from the geometry at this moment, so the
// control must already stand where it belongs. A second call for the same control adds a second
// entry.
void DialogWindow::Anchor(int id, bool left, bool top, bool right, bool bottom) {
  QWidget* control = FrameControlAt(*widget_, id);
  if (!control) return;
  DialogFrame& frame = DialogFrame::Of(*this, *widget_);
  frame.anchored.push_back(DialogFrame::Anchored{control, left, top, right, bottom});
  frame.MeasureGaps(frame.anchored.back());
}

void DialogWindow::ShowMenuBar(MenuBar& bar) {
  DialogFrame& frame = DialogFrame::Of(*this, *widget_);
  QMenuBar* native = bar.Native();
  // Showing the same bar again must not make room or grow the dialog a second time.
  if (frame.menuBar == native) return;
  int height = 0;
  if (frame.menuBar) {
    // The room made for the bar before is kept for this one.
    height = frame.menuBar->height();
    // Without a parent the earlier bar is no longer deleted along with the dialog's children.
    frame.menuBar->setParent(nullptr);
    frame.menuBar->hide();
  }
  // Changing the parent hides a widget, so the visibility has to be set after it.
  native->setParent(widget_.get());
  native->setVisible(bar.Visible());
  frame.menuBar = native;
  // Room is made only when no height came over from an earlier bar; otherwise the dialog would
  // grow with each change of bar.
  if (height == 0 && bar.Visible()) {
    height = native->sizeHint().height();
    frame.MakeRoomAbove(height);
    // Equal limits mean a fixed size, which a plain resize could not pass. Both limits move
    // together: 400x300 with a bar of 22 becomes a fixed 400x322.
    if (widget_->minimumSize() == widget_->maximumSize()) {
      widget_->setFixedSize(widget_->width(), widget_->height() + height);
    } else {
      // The minimum grows by the bar as well, so the contents keep the least height they had: 200
      // becomes 222 with a bar of 22.
      widget_->setMinimumHeight(widget_->minimumHeight() + height);
      widget_->resize(widget_->width(), widget_->height() + height);
    }
  }
  // Comes last, when the new bar and the final size are both in place.
  frame.PlaceAll();
}

int DialogWindow::AddLineField(Place place, int page) {
  auto* edit = new QLineEdit(widget_.get());
  const int id = AddFrameControl(*widget_, edit, place, page);
  // As an event filter the frame sees the field's events before the field does. Text areas get no
  // such filter.
  edit->installEventFilter(&DialogFrame::Of(*this, *widget_));
  return id;
}

int DialogWindow::AddTextArea(Place place, int page) {
  return AddFrameControl(*widget_, new QPlainTextEdit(widget_.get()), place, page);
}

// The casts choose the kind of field. A bad id or a control of another kind fails both and leaves
// everything as it is.
void DialogWindow::SetFieldText(int id, std::string_view text) {
  QWidget* control = FrameControlAt(*widget_, id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(FrameQt(text));
  if (auto* area = qobject_cast<QPlainTextEdit*>(control)) area->setPlainText(FrameQt(text));
}

std::string DialogWindow::FieldText(int id) const {
  QWidget* control = FrameControlAt(*widget_, id);
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
  if (auto* area = qobject_cast<QPlainTextEdit*>(control)) return area->toPlainText().toStdString();
  return std::string();
}

void DialogWindow::FocusControl(int id) {
  if (QWidget* control = FrameControlAt(*widget_, id)) control->setFocus();
}

bool DialogWindow::HasFocus(int id) const {
  QWidget* control = FrameControlAt(*widget_, id);
  // focusWidget names the child that last took the focus within this dialog, so this can be true
  // while the window is not active.
  return control && widget_->focusWidget() == control;
}

void DialogWindow::EditFocused(EditAction action) {
  // Edits go to the dialog's own focus child, not to the application's, so they work while a menu
  // or another window is active. When that child is no text field, nothing happens.
  QWidget* focus = widget_->focusWidget();
  if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
    if (action == EditAction::Cut) edit->cut();
    if (action == EditAction::Copy) edit->copy();
    if (action == EditAction::Paste) edit->paste();
    if (action == EditAction::Clear) edit->del();
  }
  if (auto* area = qobject_cast<QPlainTextEdit*>(focus)) {
    if (action == EditAction::Cut) area->cut();
    if (action == EditAction::Copy) area->copy();
    if (action == EditAction::Paste) area->paste();
    // textCursor returns a copy, but removing through it changes the document itself. Without a
    // selection nothing is removed.
    if (action == EditAction::Clear) area->textCursor().removeSelectedText();
  }
}

void DialogWindow::SimulateActivation(bool active) {
  DialogFrame::Of(*this, *widget_);
  QEvent event(active ? QEvent::WindowActivate : QEvent::WindowDeactivate);
  // sendEvent delivers before it returns, so the event may live on the stack.
  QCoreApplication::sendEvent(widget_.get(), &event);
}

void DialogWindow::PressFieldKey(int id, Key key) {
  QWidget* control = FrameControlAt(*widget_, id);
  if (!control) return;
  // Return is the main key and Enter the one on the keypad; each other value of Key is sent as
  // Escape.
  const int code = key == Key::Return ? Qt::Key_Return : key == Key::Enter ? Qt::Key_Enter : Qt::Key_Escape;
  // The texts X gives these keys.
  QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, code == Qt::Key_Escape ? "\x1b" : "\r");
  // Sent straight to the control, which need not have the focus; its event filters still see it
  // first. No release follows.
  QCoreApplication::sendEvent(control, &press);
}

void DialogWindow::PressFieldControlKey(int id, char letter) {
  QWidget* control = FrameControlAt(*widget_, id);
  // Only capitals pass, since the sums below count from 'A': 'C' gives Qt::Key_C and character 3.
  if (!control || letter < 'A' || letter > 'Z') return;
  // As X gives a shortcut: the letter's key with Control, and its control character as text.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (letter - 'A'), Qt::ControlModifier,
                  QString(QChar(letter - 'A' + 1)));
  QCoreApplication::sendEvent(control, &press);
}

}  // namespace platform
