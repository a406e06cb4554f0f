#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "vm/JumpCounts.h"
#include "vm/ScenBank.h"
#include "vm/ScenPtr.h"

class SrcVkdSub;

// The machine's scenario banks and position, the guard against endless jumps, the click-jump
// target and the opcode reads. Slots: 1 the main bank the machine runs, 2 the stash that keeps
// the game scenario while a menu scenario runs, 3 and 4 the load and save menu scenarios of
// development mode; 0 and 5 to 10 stay empty; named banks are appended after slot 10.
class ScenarioMgr {
 public:
  // How many consecutive repeats of one jump target are allowed before it counts as endless.
  static constexpr int32_t kMaxRepeatedJumps = 63;
  // How many jumps to one target are allowed between two waits before it counts as endless,
  // whatever other targets come in between: a loop through several anchors that never waits.
  static constexpr int32_t kMaxJumpsBetweenWaits = 64;
  // A way to a target through one of the program's own fades (to the title, out of and into a
  // load) takes as long as a great many jumps and shows the player nothing the scenario wrote:
  // it counts as this many jumps, so that a loop through it is named within seconds, by its
  // 9th round, not after a minute of fades.
  static constexpr int32_t kFadeJumps = 8;
  // The banks of a development run that hold the compiled custom load and save screens.
  static constexpr int32_t kLoadScreenBank = 3;
  static constexpr int32_t kSaveScreenBank = 4;

  ScenarioMgr();

  std::vector<std::unique_ptr<ScenBank>> Item;
  int32_t InfJmpCnt = 0;
  std::string InfJmpAnc;
  bool ClkJmpEnabled = false;
  std::string ClkJmpTo;
  std::unordered_map<std::string, int32_t> sList;
  ScenPtr CurPtr;

  ScenBank& sMain() { return *Item[1]; }
  const ScenBank& sMain() const { return *Item[1]; }
  ScenBank& sTemp() { return *Item[2]; }

  // The opcode of instruction i, stored little-endian as group * 256 + sub.
  void GetCmd(const ScenBank& bank, int32_t i, uint8_t& group, uint8_t& sub) const;
  // The same opcode as one number, group * 256 + sub.
  uint16_t GetOp(const ScenBank& bank, int32_t i) const;
  uint8_t GetByte(const ScenBank& bank, int32_t i, int32_t off) const;

  // True when the jump to `target` is the 65th in a row to that very text (compared byte for
  // byte, so "@x" and "file@x" are different targets), or the 65th to it since the last wait;
  // the jump counts as `jumps` (kFadeJumps for a way through a fade).
  bool InfJmp(std::string_view target, int32_t jumps = 1);
  // Called at every yield but a pause of the program's own, and when the player answers a
  // dialog the scenario opened: a scenario that waits for the player is not looping endlessly.
  void InfJmpClear() {
    InfJmpCnt = 0;
    WaitReached();
  }
  // Called at every wait the scenario reaches, also one that skipping passes over without
  // yielding: a loop that waits at every round is no endless loop, however fast the player
  // skips. The count of jumps in a row to one target goes on, as only a yield clears it.
  void WaitReached() { jumpsSinceWait_.NewRound(); }

  // The scramble of the index in src.vkd; its own inverse.
  static std::string EncodeIdx(std::string_view index);
  // The key word of the index word at byte `offset`: the first four bytes of the MD5 digest
  // of the offset's decimal text, as a little-endian word. The compiler scrambles with it too.
  static uint32_t IdxKeyWord(uint32_t offset);

  // Puts the stashed game scenario back into the main bank and empties the stash.
  void SwapTempToMain(const SrcVkdSub& src);
  // Registers a named bank after the fixed slots; a name already registered keeps its bank.
  void AppendScen(std::unique_ptr<ScenBank> bank);
  // The bank registered for `name`; nullptr and an error text when there is none.
  ScenBank* GetScen(std::string_view name, std::string& error);

 private:
  JumpCounts jumpsSinceWait_;
};
