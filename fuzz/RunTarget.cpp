// A package loaded and its bytecode run by the machine: the configuration part, then the
// game itself, every display yielding and each yield resumed, a bounded number of times.

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"

namespace fuzz {

namespace {

// Enough resumes to get past the scene of the corpus's "every" game, which shows layers,
// both message windows and a choice; each one runs to the next display.
constexpr int kResumes = 24;

}  // namespace

int FuzzRun(const uint8_t* data, size_t size) {
  FuzzGame& game = FuzzGame::Get();
  if (StartPackage(game, Bytes(data, size)).empty()) game.Resume(kResumes);
  return 0;
}

}  // namespace fuzz
