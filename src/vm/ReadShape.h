#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ScenBank;

// The shape of the compiled scenario that a block of read flags was kept for: for each
// scenario file, where its instructions lie and the digest of their opcodes (the instructions
// before the first file, if any, count as a file with an empty name). The preference file
// stores it beside the flags, so that after a new release of the game the flags of every file
// that kept its instructions follow them to where they lie now, and no other flag is applied.
class ReadShape {
 public:
  struct Span {
    std::string file;  // the file's path as its anchor names it
    int32_t first = 0;
    int32_t count = 0;
    uint16_t digest = 0;  // ScenBank::OpDigest of the span

    bool operator==(const Span&) const = default;
  };
  std::vector<Span> Spans;

  bool operator==(const ReadShape&) const = default;

  // The bank's files in the order of their instructions, each as ScenBank::FileSpan bounds it.
  static ReadShape Of(const ScenBank& bank);
  // The stored form, little-endian: the number of spans (2 bytes), then for each the byte
  // length of the file's path (2), the path scrambled as the preference file's texts are, the
  // first instruction (4), the number of instructions (4) and the digest (2).
  std::string Encode() const;
  // False for bytes that are not a whole stored form; the shape is then left empty.
  bool Decode(std::string_view bytes);
  // The span of `file`; nullptr when the shape has none.
  const Span* Find(std::string_view file) const;
};
