/*
 * Scrambles saves and strings with a one-byte XOR key taken from their length, and packs integers
 * into base-100 bytes. Since XOR keeps the length, the reader derives the same key from the size
 * alone.
 */
#include "lib/EncodingLib.h"

#include <limits>

#include "lib/KernelLib.h"

namespace EncodingLib {

namespace {

constexpr size_t kHead = 8;

// Only the low byte of the length counts: 300 is 0x12C, so 0x2C AND 0xA5 gives key 0x24. A length
// of 2 gives key 0 and leaves the bytes unchanged.
uint8_t KeyFor(size_t length) { return uint8_t(length) & kScrambleMask; }

}  // namespace

std::string EnSave(const MemoryBlock& payload) {
  const size_t n = payload.Size();
  const uint8_t key = KeyFor(n);
  MemoryBlock container = KernelLib::Alloc(int64_t(n + kHead));
  uint32_t sum = 0;
  const uint8_t* in = payload.Data();
  uint8_t* out = container.Data() + kHead;
  for (size_t i = 0; i < n; ++i) {
    // The sum covers the plain bytes, so EnLoad has to undo the XOR before it adds.
    sum += in[i];
    out[i] = in[i] ^ key;
  }
  container.SetInt32(0, int32_t(n + kHead));
  container.SetUInt32(4, sum);
  return container.TakeBytes();
}

MemoryBlock EnLoad(std::string_view container) {
  // This keeps the subtraction below from wrapping, and it also means that a saved empty payload
  // loads as none.
  if (container.size() <= kHead) return {};
  const MemoryBlock head = MemoryBlock::FromBytes(container.substr(0, kHead));
  if (head.UInt32Value(0) != container.size()) return {};
  const size_t n = container.size() - kHead;
  const uint8_t key = KeyFor(n);
  MemoryBlock payload = MemoryBlock::FromBytes(container.substr(kHead));
  uint32_t sum = 0;
  uint8_t* p = payload.Data();
  for (size_t i = 0; i < n; ++i) {
    p[i] ^= key;
    sum += p[i];
  }
  if (sum != head.UInt32Value(4)) return {};
  return payload;
}

std::string EnStr(std::string_view text) {
  std::string out(text);
  EnStrInPlace(out);
  return out;
}

void EnStrInPlace(std::string& text) {
  const uint8_t key = KeyFor(text.size());
  for (char& c : text) c = char(uint8_t(c) ^ key);
}

void EnInt(MemoryBlock& block, size_t offset, int32_t value) {
  if (!block.Has(offset, 5)) return;
  uint32_t v = value < 0 ? 0 : uint32_t(value);
  // Fills from the last byte back: 12345 becomes 0, 0, 1, 23, 45.
  for (size_t k = 5; k-- > 0;) {
    block.SetUInt8(offset + k, uint8_t(v % 100));
    v /= 100;
  }
}

int32_t DeInt(const MemoryBlock& block, size_t offset) {
  // Bytes above 99 are not refused, so five of them can reach 25,757,575,755, which needs 64 bits
  // before the cap.
  uint64_t v = 0;
  for (size_t k = 0; k < 5; ++k) v = v * 100 + block.UInt8Value(offset + k);
  constexpr uint64_t kMax = std::numeric_limits<int32_t>::max();
  return int32_t(v > kMax ? kMax : v);
}

}  // namespace EncodingLib
