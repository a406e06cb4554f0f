#pragma once

#include <cstdint>

#include "files/FileMgr.h"

// How a save counts its resume point, marked in the machine's section. Every save written now
// counts it from the first instruction of the scenario file it names and keeps beside the
// mark a digest of that file's instructions up to the point and of the first words from the
// point on (kFromFile), so that it can be placed in either form of the game and in a later
// release that changed other files, and is not placed a page off in a file where a line was
// added or removed before it. Saves written before that count the same way with a digest of
// the opcodes alone (kFromFileOpcodes); older ones count as their form did: a development run
// from the start of its one scenario file, a packaged run from the start of the whole compiled
// scenario; saves written before any mark read as kUnmarked.
enum class SaveForm : uint8_t {
  kUnmarked = 0,
  kDevelopment = 1,
  kPackaged = 2,
  kFromFileOpcodes = 3,
  kFromFile = 4,
};

// The old mark of the running form: what a save is marked with when no scenario file of the
// running bank holds its point, so that it is still placed as its writer counted it.
inline SaveForm RunningSaveForm() {
  return FileMgr::Packaged() ? SaveForm::kPackaged : SaveForm::kDevelopment;
}

// The resume point as a saved machine section holds it, with its mark and digest.
struct SavedPoint {
  int32_t line = 0;
  SaveForm form = SaveForm::kUnmarked;
  uint16_t digest = 0;
};
