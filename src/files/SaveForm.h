#pragma once

#include <cstdint>

#include "files/FileMgr.h"

// How a save counts its resume point, marked in the machine's section. Every save written now
// counts it from the first instruction of the scenario file it names and keeps beside the
// mark a digest of that file's instructions up to the point (kFromFile), so that it can be
// placed in either form of the game and in a later release that changed other files. Saves
// written before that count as their form did: a development run from the start of its one
// scenario file, a packaged run from the start of the whole compiled scenario; saves written
// before any mark read as kUnmarked.
enum class SaveForm : uint8_t {
  kUnmarked = 0,
  kDevelopment = 1,
  kPackaged = 2,
  kFromFile = 3,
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
