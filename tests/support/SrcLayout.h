#pragma once

// Lays out src.vkd byte by byte for the loader's tests, independently of the program's code:
// the 32-byte header, the section table (six pairs of a reserved word and a start offset) and
// the six sections. Names, anchors and variable names are records of a 16-bit length and the
// bytes XORed with (length AND 0xA5); the line index's word at byte k is XORed with the first
// four bytes of the MD5 digest of k in decimal.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/ArcLayout.h"

namespace testsupport {

using SrcSections = std::array<std::string, 6>;

inline std::string Le16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }

inline std::string Scrambled(std::string_view s) {
  const char key = char(s.size() & 0xA5);
  std::string out(s);
  for (char& c : out) c = char(c ^ key);
  return out;
}

inline std::string Record(std::string_view bytes) {
  return Le16(uint16_t(bytes.size())) + Scrambled(bytes);
}

inline std::string SrcHeader(std::string_view digits = "0302", std::string_view type = "SRCD",
                             std::string_view magic = "Vlkr") {
  return std::string(magic) + std::string(type) + std::string(digits) + std::string(20, '\0');
}

// Section 1: the count, then one record per name.
inline std::string NameSection(const std::vector<std::string>& names) {
  std::string out = Le32(uint32_t(names.size()));
  for (const std::string& name : names) out += Record(name);
  return out;
}

// Section 2: the count minus one, then one record per anchor in the order given.
inline std::string AnchorSection(const std::vector<std::pair<std::string, int32_t>>& anchors) {
  std::string out = Le32(uint32_t(int32_t(anchors.size()) - 1));
  for (const auto& [key, line] : anchors) out += Record(Le32(uint32_t(line)) + key);
  return out;
}

// Sections 3 and 4: integer names, then text names, each list led by its count minus one.
inline std::string VarSection(const std::vector<std::string>& ints,
                              const std::vector<std::string>& texts) {
  std::string out;
  for (const auto* names : {&ints, &texts}) {
    out += Le32(uint32_t(int32_t(names->size()) - 1));
    for (const std::string& name : *names) out += Record(name);
  }
  return out;
}

// Section 5. The digests of "0", "4", ... "60", first four bytes, as md5sum prints them.
inline std::string IndexSection(const std::vector<uint32_t>& offsets) {
  static const std::array<uint32_t, 16> kDigestHeads = {
      0xcfcd2084, 0xa87ff679, 0xc9f0f895, 0xc20ad4d7, 0xc74d97b0, 0x98f13708,
      0x1ff1de77, 0x33e75ff0, 0x6364d3f0, 0x19ca14e7, 0xd645920e, 0xf7177163,
      0x642e92ef, 0x9a115815, 0x9f61408e, 0x072b030b};
  std::string out;
  for (size_t i = 0; i < offsets.size(); ++i) {
    if (i >= kDigestHeads.size()) {
      ADD_FAILURE() << "the test index is longer than the digests written down";
      break;
    }
    const std::string word = Le32(offsets[i]);
    for (size_t j = 0; j < 4; ++j) out += char(word[j] ^ char(kDigestHeads[i] >> (24 - 8 * j)));
  }
  return out;
}

// The table with the given start offsets and reserved words.
inline std::string SectionTable(const std::array<uint32_t, 6>& starts,
                                const std::array<uint32_t, 6>& reserved = {}) {
  std::string out;
  for (size_t k = 0; k < 6; ++k) out += Le32(reserved[k]) + Le32(starts[k]);
  return out;
}

// The start offsets of sections laid back to back after the table.
inline std::array<uint32_t, 6> SectionStarts(const SrcSections& sections) {
  std::array<uint32_t, 6> starts{};
  uint32_t at = 80;
  for (size_t k = 0; k < 6; ++k) {
    starts[k] = at;
    at += uint32_t(sections[k].size());
  }
  return starts;
}

inline std::string SrcBytes(const SrcSections& sections, const std::string& header = SrcHeader()) {
  std::string out = header + SectionTable(SectionStarts(sections));
  for (const std::string& s : sections) out += s;
  return out;
}

}  // namespace testsupport
