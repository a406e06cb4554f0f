/*
 * Makes the blocks that a record's description runs on, and splits a run of save containers into
 * single ones by their stored lengths.
 */
#include "files/RecordFields.h"

#include <algorithm>

#include "lib/EncodingLib.h"

RecordFields RecordFields::Writer(size_t size) { return RecordFields(MemoryBlock(size), false); }

MemoryBlock RecordFields::Payload(std::string_view container, size_t fixed) {
  MemoryBlock payload = EncodingLib::EnLoad(container);
  if (payload.Size() < fixed) return {};
  return payload;
}

bool RecordFields::NextContainer(std::string_view bytes, size_t& at,
                                 std::string_view& container) {
  constexpr size_t kContainerHead = 8;  // the length, then the sum
  // substr throws for a start past the end, hence the min; `at` on the end gives an empty head and
  // false.
  const MemoryBlock head = MemoryBlock::FromBytes(bytes.substr(std::min(at, bytes.size()), 4));
  if (head.Size() < 4) return false;
  const size_t length = head.UInt32Value(0);
  // Four bytes were found at `at`, so the subtraction cannot wrap; the minimum of 8 makes each
  // successful call advance.
  if (length < kContainerHead || length > bytes.size() - at) return false;
  container = bytes.substr(at, length);
  at += length;
  return true;
}

RecordFields RecordFields::Reader(std::string_view bytes, size_t size) {
  MemoryBlock block(size);
  block.SetString(0, bytes.substr(0, size));
  return RecordFields(std::move(block), true);
}
