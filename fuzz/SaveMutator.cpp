// The save program's own mutation: libFuzzer's, on one container of one section of the save,
// its lengths and sums kept right and what earlier changes damaged put back, so that most
// mutations get past the whole-file check to the section decoders.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "SaveMutation.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  // The sections that an input's damaged ones are put back from: the scene's own save.
  static const std::string healthy =
      fuzz::FuzzGame::ReadFile(std::string(VELKOR_FUZZ_CORPUS) + "/save/scene0.sav");
  return fuzz::MutateSave(data, size, maxSize, seed, LLVMFuzzerMutate, healthy);
}
