/*
 * Turns an anchor table into bytes and back. Encoding sorts the entries that fit, then writes a
 * count and one length-prefixed record for each; decoding walks the records and stops at the first
 * bad one, keeping those already read. Both directions pass the payload through the same EnStr
 * call, so the format relies on that call undoing itself and keeping the length.
 */
#include "files/SrcVkdSub.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"

namespace {

constexpr size_t kCountSize = 4;
constexpr size_t kLengthSize = 2;
constexpr size_t kIndexSize = 4;
constexpr size_t kMaxPayload = std::numeric_limits<uint16_t>::max();

void AppendLittleEndian(std::string& out, uint32_t v, size_t width) {
  for (size_t i = 0; i < width; ++i) out += char(uint8_t(v >> (8 * i)));
}

// The entries that fit a record, in ascending byte order of their keys (std::string compares
// its bytes as unsigned char).
std::vector<const AnchorTable::value_type*> SortedEntries(const AnchorTable& table) {
  // These pointers refer into the table, which must stay unchanged while they are used.
  std::vector<const AnchorTable::value_type*> entries;
  entries.reserve(table.size());
  for (const auto& entry : table) {
    if (kIndexSize + entry.first.size() <= kMaxPayload) entries.push_back(&entry);
  }
  std::sort(entries.begin(), entries.end(),
            [](const auto* a, const auto* b) { return a->first < b->first; });
  return entries;
}

std::string Record(const std::string& key, int32_t index) {
  std::string payload;
  payload.reserve(kIndexSize + key.size());
  AppendLittleEndian(payload, uint32_t(index), kIndexSize);
  payload += key;
  std::string record;
  // The length counts index and key but not itself: key "a@" gives 4 + 2 = 6, and the record takes
  // 8 bytes.
  AppendLittleEndian(record, uint32_t(payload.size()), kLengthSize);
  return record + EncodingLib::EnStr(payload);
}

// How many records the count field announces; none for -1 and for any other negative count.
int64_t RecordCount(const MemoryBlock& text) {
  if (!text.Has(0, kCountSize)) return 0;
  // Widening before adding one keeps the largest 32-bit count from overflowing.
  return std::max<int64_t>(int64_t(text.Int32Value(0)) + 1, 0);
}

}  // namespace

std::string SrcVkdSub::AncEncode(const AnchorTable& table) const {
  const auto entries = SortedEntries(table);
  std::string out;
  // Counts the entries kept, not the table's size, since overlong keys were dropped; three records
  // are stored as 2.
  AppendLittleEndian(out, uint32_t(int32_t(entries.size()) - 1), kCountSize);
  for (const auto* entry : entries) out += Record(entry->first, entry->second);
  return out;
}

AnchorTable SrcVkdSub::AncDecode(std::string_view text) const {
  const MemoryBlock block = MemoryBlock::FromBytes(text);
  AnchorTable table;
  size_t p = kCountSize;
  for (int64_t n = RecordCount(block); n > 0; --n) {
    if (!block.Has(p, kLengthSize)) break;
    const size_t length = block.UInt16Value(p);
    // A length of exactly 4 is accepted and gives an empty key.
    if (length < kIndexSize || !block.Has(p + kLengthSize, length)) break;
    const MemoryBlock payload =
        MemoryBlock::FromBytes(EncodingLib::EnStr(text.substr(p + kLengthSize, length)));
    table[std::string(payload.Bytes().substr(kIndexSize))] = payload.Int32Value(0);
    p += kLengthSize + length;
  }
  return table;
}
