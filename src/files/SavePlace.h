#pragma once

#include <cstdint>
#include <string>

class ScenBank;

// Where a resume point lies in a compiled scenario: the scenario file that holds it, the point
// counted from that file's first instruction (its "file@" anchor), and the digest of the
// file's opcodes from its first instruction through the point and of the first words from the
// point on, which tells whether the file still has the shape it had up to there and the point
// still stands before the same words.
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
  // The instruction of `bank`, which may be another compile than the one the place was taken
  // in, at which the place lies: its line of the same file, the file having the same opcodes
  // from its first instruction through it. -1 when the bank does not hold the file, or holds
  // it shorter or with another shape up to the point.
  int32_t In(const ScenBank& bank) const;
  // Whether `file` in `bank` runs through its instruction `line`, and the file's first
  // instruction there; false when the bank does not hold the file, or holds it shorter.
  static bool Holds(const ScenBank& bank, const std::string& file, int32_t line, int32_t& first);
  // The digest of the file that starts at `first` of `bank`, through its instruction `line`,
  // with the words of the file's first message text from there on.
  static uint16_t DigestAt(const ScenBank& bank, int32_t first, int32_t line);
  // The same file's opcodes alone, as saves written before the words were kept digest them.
  static uint16_t OpDigestAt(const ScenBank& bank, int32_t first, int32_t line);
};
