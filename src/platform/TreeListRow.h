#pragma once

#include <string>
#include <vector>

#include "platform/TreeList.h"

namespace platform {

// One row of a TreeList: what the program set in its cells, and its place in the hierarchy.
struct TreeList::Row {
  std::vector<std::string> cells;
  std::vector<bool> bold;
  std::vector<bool> editable;
  bool folder = false;
  bool expanded = false;
  int depth = 0;
};

}  // namespace platform
