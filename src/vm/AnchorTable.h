#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

// A bank's anchors: anchor key (the scenario file's path, "@", the anchor's name; the file's
// first instruction has the path and "@" alone) -> instruction index.
using AnchorTable = std::unordered_map<std::string, int32_t>;
