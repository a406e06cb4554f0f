#pragma once

#include <QRect>
#include <QString>

#include <vector>

class QWidget;

namespace platform {

// How a control draws a text: the part of its rectangle the text may use, the text and the
// flags it is laid out with, in the control's own font.
class DialogTextRoom {
 public:
  QWidget* control = nullptr;
  QString text;
  QRect room;
  int flags = 0;

  // The texts a control shows: a label's text and the widest text it is told to have room
  // for, a button's or a check box's caption, every row of a popup. None for other controls,
  // nor for a label that shows data.
  static std::vector<DialogTextRoom> Of(QWidget* control);
  // What the text needs, laid out in the room with the control's font and flags: wider or
  // taller than the room means it is cut.
  QSize Need() const;
  // How much wider and taller the room must grow for the text to show whole; 0 when it fits.
  QSize Deficit() const;
};

}  // namespace platform
