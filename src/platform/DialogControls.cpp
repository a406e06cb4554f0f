// The dialog window's further controls: labels in their own styles, check boxes, sliders,
// popups, separators and a tab panel, all known by id; and the pictures and mouse presses of
// its background.

#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>

#include "platform/DialogWidget.h"
#include "platform/DialogWindow.h"

namespace platform {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString ControlQt(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Ids are indexes into the widget's controls. A negative or too large one gives null, which the
// methods below turn into doing nothing or returning an empty or zero result.
DialogWidget::Control* ControlAt(DialogWidget& widget, int id) {
  if (id < 0 || size_t(id) >= widget.controls.size()) return nullptr;
  return &widget.controls[size_t(id)];
}

Qt::Alignment AlignOf(DialogWindow::TextStyle::Align align) {
  switch (align) {
    case DialogWindow::TextStyle::Align::Center: return Qt::AlignHCenter | Qt::AlignTop;
    case DialogWindow::TextStyle::Align::Right: return Qt::AlignRight | Qt::AlignTop;
    case DialogWindow::TextStyle::Align::Left: break;
  }
  return Qt::AlignLeft | Qt::AlignTop;
}

// A picture as Qt paints it; its pixels are premultiplied ARGB already.
QImage ImageOfPicture(const Picture& picture) {
  QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < picture.Height(); ++y) {
    // Each row is fetched by scanLine, so the copy does not depend on how QImage lays its rows out
    // in memory.
    auto* line = reinterpret_cast<uint32_t*>(image.scanLine(y));
    for (int x = 0; x < picture.Width(); ++x) line[x] = picture.Pixel(x, y);
  }
  return image;
}

}  // namespace

// Adds a made control under the next id, placed in window pixels and shown by its page.
static int AddDialogControl(DialogWidget& widget, QWidget* control,
                            const DialogWindow::Place& place, int page) {
  return widget.AddControl(control, QRect(place.left, place.top, place.width, place.height), page);
}

int DialogWindow::AddLabel(Place place, std::string_view text, TextStyle style, int page) {
  auto* label = new QLabel(ControlQt(text), widget_.get());
  // QLabel would otherwise guess the format, and a text that looks like markup would lose its tags
  // on screen.
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(style.multiLine);
  label->setAlignment(AlignOf(style.align));
  QFont font = label->font();
  // Zero or less keeps the toolkit's own size; Qt accepts only positive point sizes.
  if (style.points > 0) font.setPointSize(style.points);
  font.setBold(style.bold);
  label->setFont(font);
  if (!style.widest.empty()) label->setProperty(kWidestText, ControlQt(style.widest));
  if (style.data) label->setProperty(kDataText, true);
  // Zero stands for the palette's own text colour. fromRgb ignores the top byte, so 0xFF0000 and
  // 0xFFFF0000 give the same red.
  if (style.rgb != 0) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor::fromRgb(style.rgb));
    label->setPalette(palette);
  }
  return AddDialogControl(*widget_, label, place, page);
}

int DialogWindow::AddCheckBox(Place place, std::string_view caption, int page) {
  auto* box = new QCheckBox(ControlQt(caption), widget_.get());
  const int id = AddDialogControl(*widget_, box, place, page);
  // Connected after the control has its id, since the lambda keeps a copy of it. ControlChanged is
  // looked up when the signal comes, so it may be set or replaced after the control is made. With
  // the widget as context, the connection ends when the widget is destroyed.
  QObject::connect(box, &QCheckBox::toggled, widget_.get(), [this, id] {
    if (ControlChanged) ControlChanged(id);
  });
  return id;
}

int DialogWindow::AddPushButton(Place place, std::string_view caption, int page) {
  auto* button = new QPushButton(ControlQt(caption), widget_.get());
  // In a QDialog, Return typed in another control can press an auto-default button; turning this
  // off keeps the button out of that choice.
  button->setAutoDefault(false);
  const int id = AddDialogControl(*widget_, button, place, page);
  QObject::connect(button, &QPushButton::clicked, widget_.get(), [this, id] {
    if (ControlChanged) ControlChanged(id);
  });
  return id;
}

int DialogWindow::AddSlider(Place place, int minimum, int maximum, int pageStep, int page) {
  auto* slider = new QSlider(Qt::Horizontal, widget_.get());
  slider->setRange(minimum, maximum);
  slider->setSingleStep(1);
  slider->setPageStep(pageStep);
  // With tracking on, valueChanged comes throughout a drag, so ControlChanged runs for the values
  // on the way and not just for the one at release.
  slider->setTracking(true);
  const int id = AddDialogControl(*widget_, slider, place, page);
  QObject::connect(slider, &QSlider::valueChanged, widget_.get(), [this, id] {
    if (ControlChanged) ControlChanged(id);
  });
  return id;
}

int DialogWindow::AddPopup(Place place, const std::vector<std::string>& rows, int page) {
  auto* popup = new QComboBox(widget_.get());
  for (const std::string& row : rows) popup->addItem(ControlQt(row));
  // A combo box selects its first row by itself when rows are added to an empty one. This undoes
  // that, so a new popup shows no choice; the signal is connected later, so neither step is
  // reported.
  popup->setCurrentIndex(-1);
  const int id = AddDialogControl(*widget_, popup, place, page);
  QObject::connect(popup, &QComboBox::currentIndexChanged, widget_.get(), [this, id] {
    if (ControlChanged) ControlChanged(id);
  });
  return id;
}

int DialogWindow::AddSeparator(Place place, int page) {
  auto* line = new QFrame(widget_.get());
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return AddDialogControl(*widget_, line, place, page);
}

int DialogWindow::AddTabPanel(Place place, const std::vector<std::string>& pages) {
  auto* tabs = new QTabWidget(widget_.get());
  // The pages are empty: the controls are the window's own, shown by the page they are on.
  for (const std::string& page : pages) tabs->addTab(new QWidget(), ControlQt(page));
  // ShowPage and DialogFit reach the panel through this pointer, which holds one panel per window.
  widget_->tabs = tabs;
  // Page -1 makes the panel the window's own, present whichever page is in front.
  const int id = AddDialogControl(*widget_, tabs, place, -1);
  // The controls are siblings of the panel and not children of its pages, so the panel must lie
  // behind them or it would cover those made earlier.
  tabs->lower();
  QObject::connect(tabs, &QTabWidget::currentChanged, widget_.get(), [this, id] {
    // The page's controls are switched first, so a handler that asks what is visible gets the
    // answer for the new page.
    widget_->ShowPage();
    if (ControlChanged) ControlChanged(id);
  });
  return id;
}

// Signals are not blocked here: a value that differs from the present one reaches ControlChanged
// just as a user's change does, so a handler that calls SetValue can be entered again. The casts
// need no else, because a widget matches at most one of these classes.
void DialogWindow::SetValue(int id, int value) {
  const DialogWidget::Control* control = ControlAt(*widget_, id);
  if (!control) return;
  QWidget* w = control->widget;
  if (auto* box = qobject_cast<QCheckBox*>(w)) box->setChecked(value != 0);
  if (auto* slider = qobject_cast<QSlider*>(w)) slider->setValue(value);
  // A row past the end clears the choice: with 3 rows, 2 selects the last and 3 gives -1.
  if (auto* popup = qobject_cast<QComboBox*>(w)) popup->setCurrentIndex(value < popup->count() ? value : -1);
  if (auto* tabs = qobject_cast<QTabWidget*>(w)) tabs->setCurrentIndex(value);
  if (auto* bar = qobject_cast<QProgressBar*>(w)) bar->setValue(value);
}

// Zero is also the answer for an unknown id or a control without a value, such as a label. A popup
// with nothing chosen gives -1, as SetValue takes it.
int DialogWindow::Value(int id) const {
  const DialogWidget::Control* control = ControlAt(*widget_, id);
  if (!control) return 0;
  QWidget* w = control->widget;
  if (auto* box = qobject_cast<QCheckBox*>(w)) return box->isChecked() ? 1 : 0;
  if (auto* slider = qobject_cast<QSlider*>(w)) return slider->value();
  if (auto* popup = qobject_cast<QComboBox*>(w)) return popup->currentIndex();
  if (auto* tabs = qobject_cast<QTabWidget*>(w)) return tabs->currentIndex();
  if (auto* bar = qobject_cast<QProgressBar*>(w)) return bar->value();
  return 0;
}

void DialogWindow::SetText(int id, std::string_view text) {
  const DialogWidget::Control* control = ControlAt(*widget_, id);
  if (!control) return;
  if (auto* label = qobject_cast<QLabel*>(control->widget)) {
    // An invalid QVariant removes the property. Were it left, Text would go on answering from the
    // earlier path instead of the new text.
    label->setProperty(kPathWhole, QVariant());
    label->setText(ControlQt(text));
  }
  if (auto* box = qobject_cast<QCheckBox*>(control->widget)) box->setText(ControlQt(text));
  if (auto* area = qobject_cast<QPlainTextEdit*>(control->widget)) {
    area->setPlainText(ControlQt(text));
  }
}

std::string DialogWindow::Text(int id) const {
  const DialogWidget::Control* control = ControlAt(*widget_, id);
  if (!control) return std::string();
  QWidget* w = control->widget;
  if (auto* label = qobject_cast<QLabel*>(w)) {
    // Without a stored path the label's text is the answer. With one, the answer is built from the
    // whole path in the property, not from what the label shows at the moment.
    if (!label->property(kPathWhole).isValid()) return label->text().toStdString();
    const QString whole = label->property(kPathWhole).toString();
    return DialogWidget::LeadAndPath(*label, whole).toStdString();
  }
  if (auto* box = qobject_cast<QCheckBox*>(w)) return box->text().toStdString();
  if (auto* popup = qobject_cast<QComboBox*>(w)) return popup->currentText().toStdString();
  if (auto* area = qobject_cast<QPlainTextEdit*>(w)) return area->toPlainText().toStdString();
  return std::string();
}

std::vector<std::string> DialogWindow::PopupRows(int id) const {
  std::vector<std::string> rows;
  const DialogWidget::Control* control = ControlAt(*widget_, id);
  if (!control) return rows;
  if (auto* popup = qobject_cast<QComboBox*>(control->widget)) {
    for (int i = 0; i < popup->count(); ++i) rows.push_back(popup->itemText(i).toStdString());
  }
  return rows;
}

void DialogWindow::SetPopupRows(int id, const std::vector<std::string>& rows) {
  const DialogWidget::Control* control = ControlAt(*widget_, id);
  auto* popup = control ? qobject_cast<QComboBox*>(control->widget) : nullptr;
  if (!popup) return;
  // Clearing, adding the first row and resetting the index can each change the current index;
  // blocked, none of it reaches ControlChanged. The earlier choice is lost, so a caller that wants
  // one sets it afterwards with SetValue, which does report.
  const QSignalBlocker quiet(popup);
  popup->clear();
  for (const std::string& row : rows) popup->addItem(ControlQt(row));
  popup->setCurrentIndex(-1);
}

void DialogWindow::SetEnabled(int id, bool enabled) {
  if (DialogWidget::Control* control = ControlAt(*widget_, id)) control->widget->setEnabled(enabled);
}

bool DialogWindow::Enabled(int id) const {
  const DialogWidget::Control* control = ControlAt(*widget_, id);
  // An unknown id counts as disabled.
  return control && control->widget->isEnabled();
}

void DialogWindow::SetVisible(int id, bool visible) {
  DialogWidget::Control* control = ControlAt(*widget_, id);
  if (!control) return;
  // The wish is stored and ShowPage applies it, instead of hiding the widget directly, so that it
  // is still known when a tab change runs ShowPage again.
  control->hidden = !visible;
  widget_->ShowPage();
}

bool DialogWindow::ControlVisible(int id) const {
  const DialogWidget::Control* control = ControlAt(*widget_, id);
  // isVisibleTo leaves the window's own state out, so the answer is right even before the window
  // is shown.
  return control && control->widget->isVisibleTo(widget_.get());
}

DialogWindow::Place DialogWindow::ControlPlace(int id) const {
  const DialogWidget::Control* control = ControlAt(*widget_, id);
  if (!control) return {};
  // This is the place the control has now, which can differ from the one given when it was added
  // once DialogFit or DialogFrame has moved it.
  const QRect r = control->widget->geometry();
  return {r.left(), r.top(), r.width(), r.height()};
}

void DialogWindow::AnchorBottomRight(int id) {
  DialogWidget::Control* control = ControlAt(*widget_, id);
  if (!control) return;
  const QRect r = control->widget->geometry();
  // QRect's right() is the last pixel inside, hence the 1: in a window 400 wide, a control at 300
  // with width 80 has right() 379 and keeps a distance of 20. DialogFit takes a distance of zero
  // or more as the sign of an edge-bound control.
  control->right = widget_->width() - r.right() - 1;
  control->bottom = widget_->height() - r.bottom() - 1;
}

void DialogWindow::SetPictures(std::vector<PlacedPicture> pictures) {
  pictures_ = std::move(pictures);
  widget_->pictures.clear();
  for (const PlacedPicture& placed : pictures_) {
    // Null pictures stay in pictures_ but are not painted, so positions in the two lists need not
    // agree.
    if (placed.picture.IsNull()) continue;
    widget_->pictures.emplace_back(ImageOfPicture(placed.picture), QPoint(placed.left, placed.top));
  }
  widget_->update();
}

void DialogWindow::SetBackgroundWhite() {
  QPalette palette = widget_->palette();
  palette.setColor(QPalette::Window, Qt::white);
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(true);
}

int DialogWindow::Width() const { return widget_->width(); }

int DialogWindow::Height() const { return widget_->height(); }

void DialogWindow::PressControl(int id) {
  DialogWidget::Control* control = ControlAt(*widget_, id);
  if (auto* button = control ? qobject_cast<QAbstractButton*>(control->widget) : nullptr) {
    // click() goes through the button's own signals, so a check box toggles and a disabled button
    // does nothing.
    button->click();
  }
}

void DialogWindow::PressMouse(int x, int y) {
  const QPointF at(x, y);
  QMouseEvent press(QEvent::MouseButtonPress, at, widget_->mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers at once and does not take ownership, which is why the event can live on the
  // stack. No release follows.
  QCoreApplication::sendEvent(widget_.get(), &press);
}

}  // namespace platform
