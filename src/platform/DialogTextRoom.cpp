/*
 * Measures whether the texts of labels, check boxes, push buttons and popups fit where they are
 * drawn. Of picks a helper by the control's type, which pairs each text with its rectangle and
 * layout flags; Need lays the text out and Deficit compares the result with that rectangle. The
 * rectangle is copied when Of runs, so entries must be taken anew after a control is resized, and
 * the control must outlive them because Need reads its font.
 */
#include "platform/DialogTextRoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QVariant>

#include <algorithm>

#include "platform/DialogWidget.h"

namespace platform {

namespace {

constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextShowMnemonic;
constexpr int kBoxFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;

std::vector<DialogTextRoom> LabelRooms(QLabel* label) {
  if (label->property(kDataText).toBool()) return {};
  const int margin = label->margin();
  const QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
  // With wrapping, a long text needs more height at the room's width; without it, more width.
  const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
  std::vector<DialogTextRoom> rooms;
  // A label without the widest-text property yields an empty string here, which is skipped.
  for (const QString& text : {label->text(), label->property(kWidestText).toString()}) {
    if (!text.isEmpty()) rooms.push_back({label, text, room, flags});
  }
  return rooms;
}

QStyleOptionButton ButtonOption(QAbstractButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  option.icon = button->icon();
  option.iconSize = button->iconSize();
  return option;
}

std::vector<DialogTextRoom> ButtonRooms(QAbstractButton* button, QStyle::SubElement contents,
                                        int flags) {
  if (button->text().isEmpty()) return {};
  const QStyleOptionButton option = ButtonOption(button);
  const QRect room = button->style()->subElementRect(contents, &option, button);
  return {{button, button->text(), room, flags}};
}

std::vector<DialogTextRoom> PopupRooms(QComboBox* popup) {
  QStyleOptionComboBox option;
  option.initFrom(popup);
  option.editable = popup->isEditable();
  // Every row is measured against the closed popup's field, where it shows once chosen, not
  // against the open list.
  const QRect room = popup->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, popup);
  std::vector<DialogTextRoom> rooms;
  for (int row = 0; row < popup->count(); ++row) {
    rooms.push_back({popup, popup->itemText(row), room, kBoxFlags});
  }
  return rooms;
}

}  // namespace

std::vector<DialogTextRoom> DialogTextRoom::Of(QWidget* control) {
  if (auto* label = qobject_cast<QLabel*>(control)) return LabelRooms(label);
  if (auto* box = qobject_cast<QCheckBox*>(control)) {
    return ButtonRooms(box, QStyle::SE_CheckBoxContents, kBoxFlags);
  }
  if (auto* button = qobject_cast<QPushButton*>(control)) {
    return ButtonRooms(button, QStyle::SE_PushButtonContents, kCaptionFlags);
  }
  if (auto* popup = qobject_cast<QComboBox*>(control)) return PopupRooms(popup);
  return {};
}

QSize DialogTextRoom::Need() const {
  const QFontMetrics metrics(control->font());
  return metrics.boundingRect(room, flags, text).size();
}

QSize DialogTextRoom::Deficit() const {
  const QSize need = Need();
  // Each side is clamped on its own: a need of 120 by 14 in a room of 100 by 16 gives 20 by 0.
  return {std::max(0, need.width() - room.width()), std::max(0, need.height() - room.height())};
}

}  // namespace platform
