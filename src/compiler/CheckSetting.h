#pragma once

#include <string>

class CplCmd;
class MemoryMgr;

// The items every game must set in setting.txt, tested when the compiler reaches the end of
// that file. The statements that set them store their values while they compile (the window
// size as a flag of the job's generator, the rest in the settings registry), so the values
// are known before the game runs.
class CheckSetting {
 public:
  // "" when every item is set; otherwise a heading and each missing item on a line of its
  // own, in a fixed order. Without a registry every registry item counts as missing.
  static std::string Check(const CplCmd& gen, const MemoryMgr* ram);
};
