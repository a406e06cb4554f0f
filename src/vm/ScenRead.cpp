/*
 * Keeps one read flag per scenario instruction, packed from the top bit down: instruction 10 is
 * bit 0x20 of byte 1. SetBlock and GetXor carry the flags from and to their scrambled stored form
 * and need the same game id and title to agree. Fit moves the flags to a changed scenario, and
 * Merge joins two blocks.
 */
#include "vm/ScenRead.h"

#include <array>

#include "lib/KernelLib.h"
#include "platform/Md5.h"
#include "vm/ReadShape.h"
#include "vm/ScenBank.h"

namespace {

// The fixed addend of the scramble's selector; stored preference files depend on it.
constexpr size_t kSelectorAddend = 7;
constexpr size_t kKeySize = 8;

using ScrambleKey = std::array<uint8_t, kKeySize>;

ScrambleKey KeyFor(std::string_view gameId, std::string_view gameTitle) {
  std::string source(gameId);
  source += gameTitle;
  const auto digest = platform::Md5Digest(source);
  ScrambleKey key{};
  for (size_t j = 0; j < kKeySize; ++j) key[j] = digest[j];
  return key;
}

// The key byte for a position depends only on the position, never on the data: that makes
// the scramble its own inverse.
uint8_t KeyByteAt(const ScrambleKey& key, size_t p) {
  // At p = 258, lo is 2, hi is 1 and p % 8 is 2; if key[2] were 4, the index would be (4 + 1) * 9
  // % 8 = 5.
  const size_t lo = p & 0xFF;
  const size_t hi = (p >> 8) & 0xFF;
  return key[(key[p % kKeySize] + hi) * (lo + kSelectorAddend) % kKeySize];
}

std::string Scramble(std::string bytes, std::string_view gameId, std::string_view gameTitle) {
  const ScrambleKey key = KeyFor(gameId, gameTitle);
  for (size_t p = 0; p < bytes.size(); ++p) bytes[p] = char(uint8_t(bytes[p]) ^ KeyByteAt(key, p));
  return bytes;
}

uint8_t MaskOf(int32_t i) { return uint8_t(0x80 >> (i % 8)); }

}  // namespace

void ScenRead::SetBit(int32_t i) {
  if (i < 0) return;
  const size_t at = size_t(i / 8);
  Data.SetUInt8(at, Data.UInt8Value(at) | MaskOf(i));
}

bool ScenRead::GetBit(int32_t i) const {
  if (i < 0) return false;
  return (Data.UInt8Value(size_t(i / 8)) & MaskOf(i)) != 0;
}

// Idx has four bytes per instruction, so 100 instructions give 400 / 8 + 1 = 51 bytes, though
// their flags fill only 13. SizeFits tests against this same figure, so another formula would make
// blocks of the present size fail.
size_t ScenRead::BlockSize(const ScenBank& main) { return main.Idx.Size() / 8 + 1; }

void ScenRead::CreateBlock(const ScenBank& main) { Data = KernelLib::Alloc(int64_t(BlockSize(main))); }

void ScenRead::SetBlock(std::string_view stored, std::string_view gameId,
                        std::string_view gameTitle) {
  Data = MemoryBlock::FromBytes(Scramble(std::string(stored), gameId, gameTitle));
}

std::string ScenRead::GetXor(std::string_view gameId, std::string_view gameTitle) const {
  return Scramble(std::string(Data.Bytes()), gameId, gameTitle);
}

// The flag is read before it is set, so IsRead tells whether the instruction had been marked
// before this call.
void ScenRead::Change(int32_t i) {
  IsRead = GetBit(i);
  SetBit(i);
}

void ScenRead::Fit(const ReadShape& was, const ReadShape& now, const ScenBank& main) {
  ScenRead fitted;
  // Old and new spans can overlap, so the flags go into a fresh block; moved in place, one could
  // overwrite another not yet copied.
  fitted.CreateBlock(main);
  for (const ReadShape::Span& span : now.Spans) {
    const ReadShape::Span* before = was.Find(span.file);
    if (!before || before->count != span.count || before->digest != span.digest) continue;
    // A damaged stored start must not wrap around.
    if (before->first < 0 || before->first > INT32_MAX - span.count) continue;
    // A file moved from 40 to 55 takes the flag of 43 to 58.
    for (int32_t k = 0; k < span.count; ++k) {
      if (GetBit(before->first + k)) fitted.SetBit(span.first + k);
    }
  }
  Data = std::move(fitted.Data);
}

bool ScenRead::SizeFits(const ScenBank& main) const { return Data.Size() == BlockSize(main); }

void ScenRead::Merge(const ScenRead& other) {
  if (other.Data.Size() > Data.Size()) Data.Resize(other.Data.Size());
  for (size_t at = 0; at < other.Data.Size(); ++at) {
    Data.SetUInt8(at, Data.UInt8Value(at) | other.Data.UInt8Value(at));
  }
}
