// The dialog window's texts at the toolkit's metrics: the controls grow to show them whole,
// paths too long for their labels are elided in the middle, and a test can list what is cut.

#include <QFontMetrics>
#include <QLabel>
#include <QVariant>

#include <algorithm>

#include "platform/DialogFit.h"
#include "platform/DialogTextRoom.h"
#include "platform/DialogWidget.h"
#include "platform/DialogWindow.h"

namespace platform {

namespace {

QString TextsQt(std::string_view text) {
  return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Null for an id out of range and also for a control that is not a label.
QLabel* LabelAt(DialogWidget& widget, int id) {
  if (id < 0 || size_t(id) >= widget.controls.size()) return nullptr;
  return qobject_cast<QLabel*>(widget.controls[size_t(id)].widget);
}

// The lead, a line end and the path as the label's width lets it show.
void ElidePath(QLabel* label) {
  // Elides from the whole path kept on the label, not from the text shown. Repeated calls
  // therefore lose nothing, and a widened label shows more of the path again.
  const QString whole = label->property(kPathWhole).toString();
  const QFontMetrics metrics(label->font());
  const QString path = metrics.elidedText(whole, Qt::ElideMiddle, label->contentsRect().width());
  label->setText(DialogWidget::LeadAndPath(*label, path));
  label->setToolTip(whole);
}

}  // namespace

QString DialogWidget::LeadAndPath(const QLabel& label, const QString& path) {
  const QString lead = label.property(kPathLead).toString();
  // Without a lead the path stands alone, so no blank first line appears.
  return lead.isEmpty() ? path : lead + QLatin1Char('\n') + path;
}

void DialogWidget::ElidePaths() {
  for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    // The property exists only on labels that SetPathText has filled, so ordinary labels keep
    // their text.
    if (label->property(kPathWhole).isValid()) ElidePath(label);
  }
}

void DialogWidget::FitTexts() {
  // Cuts the paths to the present widths first, so that the fit works on the shortened texts and
  // not on whole paths.
  ElidePaths();
  DialogFit(*this).Run();
  // A path label that grew has room for more of its path.
  ElidePaths();
}

void DialogWindow::SetPathText(int id, std::string_view lead, std::string_view path) {
  QLabel* label = LabelAt(*widget_, id);
  if (!label) return;
  // Both properties must be set before ElidePath, which reads the lead and the path back from the
  // label.
  label->setProperty(kPathLead, TextsQt(lead));
  label->setProperty(kPathWhole, TextsQt(path));
  ElidePath(label);
}

std::string DialogWindow::ShownText(int id) const {
  const QLabel* label = LabelAt(*widget_, id);
  return label ? label->text().toStdString() : std::string();
}

std::string DialogWindow::PathToolTip(int id) const {
  const QLabel* label = LabelAt(*widget_, id);
  return label ? label->toolTip().toStdString() : std::string();
}

void DialogWindow::FitTexts() { widget_->FitTexts(); }

// Adds the largest shortfall among the control's texts to its present width: 80 wide with texts
// short by 5 and 12 gives 92. The shortfall starts at 0, so the result is never below the present
// width. An unknown id gives 0.
int DialogWindow::FittingWidth(int id) const {
  if (id < 0 || size_t(id) >= widget_->controls.size()) return 0;
  QWidget* control = widget_->controls[size_t(id)].widget;
  int deficit = 0;
  for (const DialogTextRoom& room : DialogTextRoom::Of(control)) {
    deficit = std::max(deficit, room.Deficit().width());
  }
  return control->width() + deficit;
}

// Takes the place as given, without checking it against the texts; an unknown id is ignored.
void DialogWindow::SetControlPlace(int id, Place place) {
  if (id < 0 || size_t(id) >= widget_->controls.size()) return;
  widget_->controls[size_t(id)].widget->setGeometry(place.left, place.top, place.width,
                                                      place.height);
}

std::vector<std::string> DialogWindow::CutTexts() const {
  std::vector<std::string> cut;
  // Goes through the dialog's direct children and not the id list, so widgets without an id are
  // checked too, hidden ones included.
  for (QWidget* child : widget_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    for (const DialogTextRoom& room : DialogTextRoom::Of(child)) {
      const QSize need = room.Need();
      // An exact fit counts as whole; being short in one direction is enough to be listed. A text
      // that needs 90x16 in a room of 80x16 is reported as "TEXT needs 90x16 in 80x16".
      if (need.width() <= room.room.width() && need.height() <= room.room.height()) continue;
      cut.push_back(room.text.toStdString() + " needs " + std::to_string(need.width()) + "x" +
                    std::to_string(need.height()) + " in " + std::to_string(room.room.width()) +
                    "x" + std::to_string(room.room.height()));
    }
  }
  return cut;
}

}  // namespace platform
