#pragma once

#include <cstdint>
#include <functional>

#include "platform/TreeList.h"

// The list of the layers tab: it turns every change of selection into which layer, and which
// frame of it, was chosen. A row names its layer in column 1 (decimal) and, in column 2, "f"
// on the layer's own row or else the frame index. The list answers its own selection and focus
// events; the window gets Unselected, LayerSelected and RowSelected, and the list's other
// events (opening folders, double clicks) as they are.
class IDELayer : public platform::TreeList {
 public:
  explicit IDELayer(int columns);

  // The layer of the last selection reported; -1 for none.
  int32_t LastSelected = -1;

  std::function<void()> Unselected;
  std::function<void(int32_t layer, int32_t frame)> RowSelected;
  std::function<void(int32_t layer)> LayerSelected;

 protected:
  void OnChange() override;
  void OnLostFocus() override;
};
