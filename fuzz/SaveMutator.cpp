// The save program's own mutation: libFuzzer's, on one container of one section of the save,
// its lengths and sums kept right, so that most mutations get past the whole-file check to
// the section decoders.

#include <cstddef>
#include <cstdint>

#include "SaveMutation.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  return fuzz::MutateSave(data, size, maxSize, seed, LLVMFuzzerMutate);
}
