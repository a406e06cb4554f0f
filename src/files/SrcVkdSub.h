#pragma once

#include <string>
#include <string_view>

#include "vm/AnchorTable.h"

// The stored form of an anchor table: the anchor section of src.vkd, also used to carry a
// stashed bank's anchors as text. Layout, all numbers little-endian:
//   4 bytes  the number of records minus one (signed; an empty table is FF FF FF FF)
//   per record: 2 bytes payload length L, then L bytes payload through EncodingLib::EnStr;
//   the payload is the 4-byte instruction index followed by the key's UTF-8 bytes.
class SrcVkdSub {
 public:
  // Records are written in ascending byte order of their keys so that the same table always
  // gives the same bytes. A key too long for the 16-bit length is left out.
  std::string AncEncode(const AnchorTable& table) const;
  // Accepts records in any order; a later record of the same key wins. Damaged text yields
  // the records before the first one that runs past the end or cannot hold its index.
  AnchorTable AncDecode(std::string_view text) const;
};
