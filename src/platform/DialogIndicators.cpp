// The dialog window's controls for a long piece of work: progress bars, a read-only text area
// for a report, the enabling binding of a control to a check box, and the showing of a window
// whose owner keeps working while it is on screen.

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "platform/DialogWidget.h"
#include "platform/DialogWindow.h"

namespace platform {

namespace {

// The maximum the program asked for; the bar itself cannot hold one below 0.
constexpr const char* kAskedMaximum = "velkorMaximum";

QWidget* IndicatorAt(const DialogWidget& widget, int id) {
  if (id < 0 || size_t(id) >= widget.controls.size()) return nullptr;
  return widget.controls[size_t(id)].widget;
}

QColor IndicatorColour(uint32_t rgb) { return QColor::fromRgb(rgb & 0xFFFFFFu); }

}  // namespace

int DialogWidget::AddControl(QWidget* control, const QRect& place, int page) {
  control->setGeometry(place);
  controls.push_back(Control{control, page});
  ShowPage();
  return int(controls.size()) - 1;
}

int DialogWindow::AddProgressBar(Place place, int maximum, int page) {
  auto* bar = new QProgressBar(widget_.get());
  bar->setTextVisible(false);
  const int id =
      widget_->AddControl(bar, QRect(place.left, place.top, place.width, place.height), page);
  SetMaximum(id, maximum);
  bar->setValue(0);
  return id;
}

void DialogWindow::SetMaximum(int id, int maximum) {
  auto* bar = qobject_cast<QProgressBar*>(IndicatorAt(*widget_, id));
  if (!bar) return;
  bar->setProperty(kAskedMaximum, maximum);
  const int value = bar->value();
  // A range of 0 to 0 is the toolkit's busy bar.
  bar->setRange(0, maximum > 0 ? maximum : 0);
  bar->setValue(value >= 0 && value <= bar->maximum() ? value : 0);
}

int DialogWindow::Maximum(int id) const {
  const auto* bar = qobject_cast<const QProgressBar*>(IndicatorAt(*widget_, id));
  return bar ? bar->property(kAskedMaximum).toInt() : 0;
}

int DialogWindow::AddTextArea(Place place, uint32_t textRgb, uint32_t backgroundRgb, int page) {
  auto* area = new QPlainTextEdit(widget_.get());
  area->setReadOnly(true);
  area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  QPalette palette = area->palette();
  palette.setColor(QPalette::Text, IndicatorColour(textRgb));
  palette.setColor(QPalette::Base, IndicatorColour(backgroundRgb));
  area->setPalette(palette);
  return widget_->AddControl(area, QRect(place.left, place.top, place.width, place.height), page);
}

void DialogWindow::BindEnabled(int target, int source) {
  QWidget* follower = IndicatorAt(*widget_, target);
  auto* box = qobject_cast<QAbstractButton*>(IndicatorAt(*widget_, source));
  if (!follower || !box || !box->isCheckable()) return;
  follower->setEnabled(box->isChecked());
  QObject::connect(box, &QAbstractButton::toggled, follower,
                   [follower](bool checked) { follower->setEnabled(checked); });
}

void DialogWindow::ShowWorking() {
  widget_->setWindowModality(Qt::ApplicationModal);
  Show();
}

void DialogWindow::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void DialogWindow::HoldRedraws(bool hold) { widget_->setUpdatesEnabled(!hold); }

void DialogWindow::FixSize() { widget_->setFixedSize(widget_->size()); }

}  // namespace platform
