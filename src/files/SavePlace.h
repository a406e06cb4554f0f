#pragma once

#include <cstdint>
#include <string>

class ScenBank;

// Where a resume point lies in a compiled scenario: the scenario file that holds it, the point
// counted from that file's first instruction (its "file@" anchor), and the digest of the
// file's opcodes from its first instruction through the point, which tells whether the file
// still has the shape it had up to there.
struct SavePlace {
  std::string file;
  int32_t line = 0;
  uint16_t digest = 0;
  // The file's first instruction in the bank the place was taken in: the point is instruction
  // first + line there.
  int32_t first = 0;

  // The place of instruction `index` of `bank`; false when no scenario file of the bank holds
  // it.
  static bool Of(const ScenBank& bank, int32_t index, SavePlace& place);
  // The digest of the file that starts at `first` of `bank`, through its instruction `line`.
  static uint16_t DigestAt(const ScenBank& bank, int32_t first, int32_t line);
};
