#include "platform/DialogWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include "platform/DialogWidget.h"
#include "platform/GameWidget.h"
#include "platform/GameWindow.h"
#include "platform/ModalWait.h"

namespace platform {

namespace {

QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void PlaceControl(QWidget* control, const DialogWindow::Place& place) {
  control->setGeometry(place.left, place.top, place.width, place.height);
}

// The fonts of text entry and plain-text display are monospaced: when the named font is
// missing, a fixed-pitch font stands in.
QFont TextFont(std::string_view family) {
  QFont font = QApplication::font();
  font.setFamilies({ToQt(family)});
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

void WhiteBackground(QWidget* control) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  control->setPalette(palette);
}

QPushButton* ButtonAt(const DialogWidget& widget, int index) {
  if (index < 0 || size_t(index) >= widget.buttons.size()) return nullptr;
  return widget.buttons[size_t(index)];
}

QPixmap AlertPixmap(DialogWindow::Icon icon) {
  QStyle* style = QApplication::style();
  const int size = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
  QStyle::StandardPixmap which = QStyle::SP_MessageBoxWarning;
  if (icon == DialogWindow::Icon::Stop) which = QStyle::SP_MessageBoxCritical;
  if (icon == DialogWindow::Icon::Information) which = QStyle::SP_MessageBoxInformation;
  return style->standardIcon(which).pixmap(size, size);
}

int QtKey(DialogWindow::Key key) {
  switch (key) {
    case DialogWindow::Key::Return:
      return Qt::Key_Return;
    case DialogWindow::Key::Enter:
      return Qt::Key_Enter;
    case DialogWindow::Key::Escape:
      break;
  }
  return Qt::Key_Escape;
}

// The window becomes the owner's child window (its transient window): the window manager
// keeps it in front of the owner and with it in full screen.
void MakeTransient(QWidget& window, bool document, QWidget& owner) {
  // The desktop names a window's parent only for a dialog: a document window becomes one,
  // keeping its frame, close box and size.
  if (document && !window.windowHandle()) {
    window.setWindowFlags((window.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
  }
  // Both need their native windows for the one to name the other as its parent.
  owner.winId();
  window.winId();
  window.windowHandle()->setTransientParent(owner.windowHandle());
}

}  // namespace

DialogWindow::DialogWindow(Kind kind)
    : widget_(std::make_unique<DialogWidget>(kind == Kind::Document)), kind_(kind) {
  widget_->onMousePress = [this] {
    const std::function<void()> pressed = MousePressed;
    if (pressed) pressed();
  };
  widget_->onClosed = [this] {
    // A copy, because the owner may delete this window, and Closed with it, in the call.
    const std::function<void()> closed = Closed;
    if (closed) closed();
  };
}

DialogWindow::~DialogWindow() = default;

void DialogWindow::SetTitle(std::string_view title) { widget_->setWindowTitle(ToQt(title)); }

std::string DialogWindow::Title() const { return widget_->windowTitle().toStdString(); }

void DialogWindow::SetSize(int width, int height) {
  if (kind_ == Kind::Document) {
    widget_->resize(width, height);
  } else {
    widget_->setFixedSize(width, height);
  }
  widget_->PlaceView();
  widget_->PlaceAnchored();
  // A shown window that changes its size shows other parts: they too must show their texts.
  if (widget_->isVisible()) FitTexts();
}

void DialogWindow::SetMinimumSize(int width, int height) { widget_->setMinimumSize(width, height); }

void DialogWindow::Resize(int width, int height) { widget_->resize(width, height); }

void DialogWindow::SetIcon(Icon icon, int left, int top) {
  icon_ = icon;
  if (!widget_->icon) widget_->icon = new QLabel(widget_.get());
  QLabel* label = widget_->icon;
  label->setVisible(icon != Icon::None);
  if (icon == Icon::None) return;
  const QPixmap pixmap = AlertPixmap(icon);
  label->setPixmap(pixmap);
  PlaceControl(label, {left, top, pixmap.width(), pixmap.height()});
}

DialogWindow::Icon DialogWindow::CurrentIcon() const { return icon_; }

void DialogWindow::AddStaticText(Place place, bool multiLine) {
  auto* label = new QLabel(widget_.get());
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(multiLine);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  PlaceControl(label, place);
  widget_->staticText = label;
}

void DialogWindow::SetStaticText(std::string_view text) {
  if (widget_->staticText) widget_->staticText->setText(ToQt(text));
}

std::string DialogWindow::StaticText() const {
  return widget_->staticText ? widget_->staticText->text().toStdString() : std::string();
}

int DialogWindow::AddButton(Place place, std::string_view caption) {
  auto* button = new QPushButton(ToQt(caption), widget_.get());
  // Return presses the default button only, never the one that happens to have the focus.
  button->setAutoDefault(false);
  PlaceControl(button, place);
  const int index = int(widget_->buttons.size());
  QObject::connect(button, &QPushButton::clicked, widget_.get(), [this, index] {
    if (ButtonAction) ButtonAction(index);
  });
  widget_->buttons.push_back(button);
  return index;
}

void DialogWindow::SetButtonCaption(int index, std::string_view caption) {
  if (QPushButton* button = ButtonAt(*widget_, index)) button->setText(ToQt(caption));
}

std::string DialogWindow::ButtonCaption(int index) const {
  const QPushButton* button = ButtonAt(*widget_, index);
  return button ? button->text().toStdString() : std::string();
}

void DialogWindow::SetButtonEnabled(int index, bool enabled) {
  if (QPushButton* button = ButtonAt(*widget_, index)) button->setEnabled(enabled);
}

bool DialogWindow::ButtonEnabled(int index) const {
  const QPushButton* button = ButtonAt(*widget_, index);
  return button && button->isEnabled();
}

void DialogWindow::SetButtonVisible(int index, bool visible) {
  if (QPushButton* button = ButtonAt(*widget_, index)) button->setVisible(visible);
}

bool DialogWindow::ButtonVisible(int index) const {
  const QPushButton* button = ButtonAt(*widget_, index);
  return button && button->isVisibleTo(widget_.get());
}

void DialogWindow::SetDefaultButton(int index) {
  if (QPushButton* button = ButtonAt(*widget_, index)) button->setDefault(true);
}

void DialogWindow::SetCancelButton(int index) { widget_->cancelButton = index; }
void DialogWindow::CloseOnEscape() { widget_->escapeCloses = true; }

void DialogWindow::AddEditField(Place place, std::string_view font) {
  auto* edit = new QLineEdit(widget_.get());
  edit->setFont(TextFont(font));
  edit->setFrame(true);
  WhiteBackground(edit);
  PlaceControl(edit, place);
  widget_->edit = edit;
}

void DialogWindow::SetEditText(std::string_view text) {
  if (widget_->edit) widget_->edit->setText(ToQt(text));
}

std::string DialogWindow::EditText() const {
  return widget_->edit ? widget_->edit->text().toStdString() : std::string();
}

void DialogWindow::SetEditLimit(int characters) {
  QLineEdit* edit = widget_->edit;
  if (!edit) return;
  delete edit->validator();
  if (characters <= 0) {
    edit->setValidator(nullptr);
    return;
  }
  // The field's own length limit counts UTF-16 units and cuts text set by the program; the
  // pattern counts characters and only refuses edits that would pass the limit.
  const QRegularExpression pattern(
      QStringLiteral("\\A.{0,%1}\\z").arg(characters),
      QRegularExpression::DotMatchesEverythingOption);
  edit->setValidator(new QRegularExpressionValidator(pattern, edit));
}

void DialogWindow::SelectAllEdit() {
  if (widget_->edit && !widget_->edit->text().isEmpty()) widget_->edit->selectAll();
}

std::string DialogWindow::EditSelection() const {
  return widget_->edit ? widget_->edit->selectedText().toStdString() : std::string();
}

void DialogWindow::FocusEdit() {
  if (widget_->edit) widget_->edit->setFocus();
}

void DialogWindow::AddTextView(Place place, std::string_view font) {
  auto* view = new QPlainTextEdit(widget_.get());
  view->setReadOnly(true);
  view->setFont(TextFont(font));
  WhiteBackground(view);
  widget_->view = view;
  widget_->viewMargins = QMargins(place.left, place.top,
                                  widget_->width() - place.left - place.width,
                                  widget_->height() - place.top - place.height);
  widget_->PlaceView();
}

void DialogWindow::SetViewText(std::string_view text) {
  if (widget_->view) widget_->view->setPlainText(ToQt(text));
}

std::string DialogWindow::ViewText() const {
  return widget_->view ? widget_->view->toPlainText().toStdString() : std::string();
}

DialogWindow::Place DialogWindow::ViewPlace() const {
  if (!widget_->view) return {};
  const QRect r = widget_->view->geometry();
  return {r.left(), r.top(), r.width(), r.height()};
}

void DialogWindow::StayAbove(const GameWindow& owner) {
  MakeTransient(*widget_, kind_ == Kind::Document, *owner.Widget());
  above_ = nullptr;
}

void DialogWindow::StayAbove(const DialogWindow& owner) {
  MakeTransient(*widget_, kind_ == Kind::Document, *owner.widget_);
  above_ = &owner;
}

void DialogWindow::ShowModal() {
  if (ModalWait::Refused()) return;
  FitTexts();
  widget_->setWindowModality(Qt::ApplicationModal);
  widget_->show();
  QEventLoop loop;
  widget_->modalLoop = &loop;
  const ModalWait wait([&loop] { loop.exit(); });
  if (WhenModal && AnswerInPlace) {
    WhenModal(*this);
  } else if (WhenModal) {
    QTimer::singleShot(0, widget_.get(), [this] {
      if (WhenModal) WhenModal(*this);
    });
  }
  if (widget_->isVisible()) loop.exec(QEventLoop::DialogExec);
  widget_->modalLoop = nullptr;
  Hide();
  widget_->setWindowModality(Qt::NonModal);
}

void DialogWindow::Show() {
  // A window that appears comes to the front by itself; an open one is raised.
  const bool wasVisible = widget_->isVisible();
  if (!wasVisible) FitTexts();
  widget_->show();
  if (wasVisible) widget_->raise();
  widget_->activateWindow();
}

void DialogWindow::Hide() {
  const bool modal = widget_->isVisible() && widget_->windowModality() != Qt::NonModal;
  if (!modal) {
    widget_->hide();
    return;
  }
  // The window this one stood above is the active one again when it closes: the game window,
  // which the end of the modality unblocks, does not take the activation for itself.
  QWidget* owner = above_ ? above_->widget_.get() : nullptr;
  GameWidget::DialogClosedAbove(owner);
  widget_->hide();
  if (owner && owner->isVisible()) owner->activateWindow();
}

bool DialogWindow::Visible() const { return widget_->isVisible(); }

void DialogWindow::Beep() {
  if (WhenBeep) {
    WhenBeep();
  } else {
    QApplication::beep();
  }
}

void DialogWindow::PressButton(int index) {
  if (QPushButton* button = ButtonAt(*widget_, index)) button->click();
}

void DialogWindow::PressKey(Key key) {
  QWidget* focus = widget_->focusWidget();
  QKeyEvent press(QEvent::KeyPress, QtKey(key), Qt::NoModifier);
  QCoreApplication::sendEvent(focus ? focus : widget_.get(), &press);
}

void DialogWindow::TypeText(std::string_view text) {
  QLineEdit* edit = widget_->edit;
  if (!edit) return;
  for (const char32_t c : ToQt(text).toUcs4()) edit->insert(QString::fromUcs4(&c, 1));
}

void DialogWindow::PressCloseBox() { widget_->close(); }

void DialogWindow::DeliverPending() { QCoreApplication::sendPostedEvents(); }

}  // namespace platform
