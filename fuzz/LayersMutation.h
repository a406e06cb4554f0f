#pragma once

// Mutations of the layers section of a save that keep it whole. The section is the 256 layers'
// records, each layer's position, style and layer record in turn, then the menu buttons'
// visibility record (ScreenMgr::SaveEncode), and the save engine refuses the whole file when
// any one of them does not read: a fixed record cut short, or a layer record whose offsets no
// longer find its parts. A mutation of one of its records therefore never shortens a record
// or a part, and puts right what describes the others; the moving parts' state in a layer
// record's head is kept within what a save holds.

#include <cstddef>
#include <string>
#include <string_view>

#include "SaveMutation.h"

namespace fuzz {

// The plain payload of the container at `index` of the layers section's `count` containers,
// mutated with at most `room` bytes more; `choice` picks the part of a layer record (its head,
// its frame list, or one of its text's character records) or is not needed. A layer record is
// put together again with its offsets and its length; a character record keeps its length
// field right, and the visibility record's count of buttons stays within it. A layer record
// whose offsets do not find its parts is mutated as it is.
std::string MutateLayersPayload(std::string_view plain, size_t index, size_t count, size_t room,
                                unsigned choice, Mutator mutate);

}  // namespace fuzz
