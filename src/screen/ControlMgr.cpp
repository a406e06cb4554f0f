#include "screen/ControlMgr.h"

#include <algorithm>

bool ControlMgr::MenBGetVisibleAll() const {
  return std::any_of(MenB.begin(), MenB.end(), [](const ObjSelButton& b) { return b.Vis; });
}

void ControlMgr::MenBSetVisibleAll(bool on) {
  for (ObjSelButton& b : MenB) b.Vis = on;
}
