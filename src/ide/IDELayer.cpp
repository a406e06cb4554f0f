#include "ide/IDELayer.h"

#include <string>

#include "lib/StringLib.h"

IDELayer::IDELayer(int columns) : TreeList(columns) {}

void IDELayer::OnChange() {
  // A list being refilled is hidden: emptying it reports nothing and forgets nothing.
  if (!Visible()) return;
  const int row = Selected();
  if (row < 0) {
    if (Unselected) Unselected();
    LastSelected = -1;
    return;
  }
  const int32_t layer = StringLib::ValInt(Cell(row, 1));
  if (layer != LastSelected && LayerSelected) LayerSelected(layer);
  const std::string frame = Cell(row, 2);
  if (!StringLib::StrCmp(frame, "f") && RowSelected) RowSelected(layer, StringLib::ValInt(frame));
  LastSelected = layer;
}

void IDELayer::OnLostFocus() { LastSelected = -1; }
