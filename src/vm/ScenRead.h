#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/MemoryBlock.h"

class ReadShape;
class ScenBank;

// The already-read flags of a packaged game, one bit per instruction of the main bank: the
// flag of instruction i is bit 7 - (i mod 8) of byte i / 8 (the first instruction of each
// byte in its most significant bit). The preference file keeps the block scrambled with a
// key from the game's id and title, so that one game's flags mean nothing to another.
class ScenRead {
 public:
  // The flags; empty while there is no block (development runs), when every flag reads false.
  MemoryBlock Data;
  // Whether the instruction last passed to Change had been read before.
  bool IsRead = false;

  // Instructions outside the block (one created for a smaller main bank) are ignored.
  void SetBit(int32_t i);
  bool GetBit(int32_t i) const;
  // A zeroed block of main.Idx.Size() / 8 + 1 bytes: four times the bits needed, a size
  // stored preference files carry, so it must stay.
  void CreateBlock(const ScenBank& main);
  // The block from its stored, scrambled form.
  void SetBlock(std::string_view stored, std::string_view gameId, std::string_view gameTitle);
  // The block's stored form; the block itself is unchanged. The same scramble undoes it.
  std::string GetXor(std::string_view gameId, std::string_view gameTitle) const;
  // Marks instruction i as passed, remembering in IsRead whether it had been read before.
  // Switching the player's skip-read mode off at an unread instruction is left to the caller,
  // which owns that mode.
  void Change(int32_t i);
  // Carries flags kept for a scenario shaped `was` over to `main`, shaped `now`: the flags of
  // each file that kept its instructions (the same number, the same opcodes) move with them;
  // every other instruction starts unread, so that no flag lands on an instruction it was not
  // set for. The block gets main's size.
  void Fit(const ReadShape& was, const ReadShape& now, const ScenBank& main);
  // Whether the block has the size CreateBlock gives it for `main`: all that can be told of
  // flags stored without their scenario's shape.
  bool SizeFits(const ScenBank& main) const;
  // ORs the other block's flags into this one, growing it to the larger size, so that a
  // reload of the preference file never loses flags set since the file was written.
  void Merge(const ScenRead& other);

 private:
  static size_t BlockSize(const ScenBank& main);
};
