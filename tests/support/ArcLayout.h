#pragma once

// Lays out arc.vkd byte by byte for the reader's tests, independently of the program's code:
// the 32-byte header, the entries (each head of 16 bytes XORed with the game key in reverse
// byte order, shorter files first padded with zero bytes), the entry offsets in reverse
// order, the count n, the table offset T and a closing zero byte. A colour fill ("f:" name)
// has no bytes and takes the offset of the nearest entry before it that has bytes, or n.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct ArcResource {
  std::string name;
  std::string bytes;  // ignored for colour fills
};

// Four bytes, little-endian.
inline std::string Le32(uint32_t v) {
  return {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

inline std::string ArcHeader(std::string_view type = "ARCD", std::string_view digits = "0163") {
  return "Vlkr" + std::string(type) + std::string(digits) + std::string(20, '\0');
}

// What the archive stores for a file: its head scrambled, padded to 16 bytes first.
inline std::string ArcEntry(std::string bytes, std::string_view key) {
  if (bytes.size() < 16) bytes.resize(16, '\0');
  for (size_t i = 0; i < 16; ++i) bytes[i] = char(bytes[i] ^ key[15 - i]);
  return bytes;
}

// The offset table, the count, T and the closing zero, for offsets by index 1..n.
inline std::string ArcTail(const std::vector<uint32_t>& offsets, uint32_t tableAt) {
  std::string tail;
  for (size_t i = offsets.size(); i-- > 0;) tail += Le32(offsets[i]);
  return tail + Le32(uint32_t(offsets.size())) + Le32(tableAt) + std::string(1, '\0');
}

inline std::string ArcBytes(const std::vector<ArcResource>& resources, std::string_view key) {
  std::string body = ArcHeader();
  std::vector<uint32_t> offsets;
  uint32_t last = uint32_t(resources.size());
  for (const ArcResource& r : resources) {
    if (!r.name.starts_with("f:")) {
      last = uint32_t(body.size());
      body += ArcEntry(r.bytes, key);
    }
    offsets.push_back(last);
  }
  return body + ArcTail(offsets, uint32_t(body.size()));
}

}  // namespace testsupport
