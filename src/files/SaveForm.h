#pragma once

#include <cstdint>

#include "files/FileMgr.h"

// The form of the game that wrote a save, marked in the machine's section: a development run
// counts the resume point from the start of the one scenario file it runs, a packaged run from
// the start of the whole compiled scenario. Saves written before the mark read as kUnmarked.
enum class SaveForm : uint8_t { kUnmarked = 0, kDevelopment = 1, kPackaged = 2 };

// The form of the running game, which its saves are marked with.
inline SaveForm RunningSaveForm() {
  return FileMgr::Packaged() ? SaveForm::kPackaged : SaveForm::kDevelopment;
}
