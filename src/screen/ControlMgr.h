#pragma once

#include <cstdint>
#include <vector>

#include "screen/ObjSelButton.h"

// The buttons on the screen: the items of the current choice and the on-screen menu buttons.
class ControlMgr {
 public:
  std::vector<ObjSelButton> SelB;  // the items of the current choice, in the order built
  int32_t SelBLastLeft = 0;        // the item placed last: the base of relative positions
  int32_t SelBLastTop = 0;
  // During a choice the highlighted item's index, -1 for none; after it the chosen ID.
  int32_t SelBIndex = -1;
  std::vector<ObjSelButton> MenB;  // on-screen menu buttons in creation order

  // -- The on-screen menu buttons as a whole --
  // At least one menu button is visible.
  bool MenBGetVisibleAll() const;
  // Shows or hides every menu button.
  void MenBSetVisibleAll(bool on);
};
