#pragma once

// Mutations of a save file that keep it a save file. Every state section of a save but the
// local variables is a run of save containers, each with its length and the sum of its
// payload, inside a section with a 16-bit length of its own, and the save engine refuses the
// whole file when any one of them is wrong: a byte changed at random, and any byte inserted or
// erased, would almost never get past that check to the section decoders behind it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/SaveSection.h"

namespace fuzz {

// One state section of a save body: where it starts and its whole length, its own 16-bit
// length field included.
struct SavedSection {
  size_t at = 0;
  size_t length = 0;
};

// The state sections of a save body (the file less its header line), in save order, as far as
// the date block, the thumbnail and each section's length lie inside it.
std::vector<SavedSection> SaveBodySections(std::string_view body);
// Where, inside a section of `owner`, its first save container begins, behind the section's
// own head; SIZE_MAX for the local variables, which have none.
size_t FirstContainerAt(SaveSection::Owner owner);
// Rewrites the sum of every save container of every section of the whole save file (header
// line first) that lies inside its section. Gives how many sums it wrote, changed or not.
size_t FixSaveSums(uint8_t* file, size_t size);

// libFuzzer's own mutator: mutates `size` bytes in place, up to `maxSize`; gives the new size.
using Mutator = size_t (*)(uint8_t* data, size_t size, size_t maxSize);
// `mutate` on `bytes`, which may grow by up to `room` bytes.
std::string Mutated(std::string bytes, size_t room, Mutator mutate);
// One in kRawShare mutations is `mutate` on the whole file as it is, so that the whole-file
// check's refusals are still reached.
inline constexpr unsigned kRawShare = 8;
// A mutation of a whole save file: `mutate` on the plain payload of one container of one
// section (the local variables' entries for that section), both chosen by `seed`, the section
// first so that every decoder gets its share; then the container is made again with its length
// and sum, and the section's length follows. A container of the layers section is mutated so
// that the section stays whole (LayersMutation.h). Before that, the input's sums are put right
// and each section that its owner would still refuse (as a change of the file as it is leaves
// one) is put back as the save `healthy` holds it, when one is given and it fits. A file whose
// sections cannot be found is mutated whole and its sums put right. Gives the new size, at most
// maxSize.
size_t MutateSave(uint8_t* data, size_t size, size_t maxSize, unsigned seed, Mutator mutate,
                  std::string_view healthy = {});
// The sections of the save file that their owners would refuse, put back as `healthy` holds
// them as far as maxSize allows; gives the new size.
size_t HealSave(uint8_t* data, size_t size, size_t maxSize, std::string_view healthy);

}  // namespace fuzz
