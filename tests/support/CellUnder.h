#pragma once

// What repainting a button shows, worked out apart from the button: its background kept as a
// picture of its whole cell, white until saved, each save copying the part of the cell that
// lies on the picture saved from; a repaint puts that cell back whole at the button's place
// and draws the face of the state through its mask over it.

#include "platform/Picture.h"
#include "screen/ButtonState.h"
#include "screen/ObjSelButton.h"
#include "support/Colours.h"

namespace testsupport {

class CellUnder {
 public:
  explicit CellUnder(const ObjSelButton& button)
      : button_(button),
        cell_(platform::Picture::Create(button.CellWidth(), button.CellHeight(), kWhite)) {}

  void Save(const platform::Picture& from) {
    cell_.Put(from, 0, 0, cell_.Width(), cell_.Height(), button_.Pos.Left, button_.Pos.Top);
  }
  // The button as it paints itself in `shown`, the state it is drawn in.
  void Paint(platform::Picture& screen, ButtonState::Code shown) const {
    const int w = cell_.Width();
    const int h = cell_.Height();
    screen.Put(cell_, button_.Pos.Left, button_.Pos.Top, w, h, 0, 0);
    screen.Draw(Face(shown), button_.Pos.Left, button_.Pos.Top, w, h, 0, 0);
  }

 private:
  const platform::Picture& Face(ButtonState::Code shown) const {
    switch (shown) {
      case ButtonState::Hover: return button_.qOver.pAll;
      case ButtonState::Pressed: return button_.qPush.pAll;
      case ButtonState::Disabled: return button_.qDisa.pAll;
      default: return button_.qNorm.pAll;
    }
  }

  const ObjSelButton& button_;
  platform::Picture cell_;
};

}  // namespace testsupport
