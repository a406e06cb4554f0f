/*
 * Checks three encodings against known bytes and by round trips: a save container, a text scramble
 * that undoes itself, and an integer kept as five base-100 digits. The container and the scramble
 * take their XOR key from the data's length, so no key is stored. Damaged containers must load as
 * nothing, and integers outside the range or the block must neither overflow nor touch other
 * bytes.
 */
#include "lib/EncodingLib.h"

#include <gtest/gtest.h>

#include "lib/KernelLib.h"

namespace {

using std::string_literals::operator""s;

MemoryBlock Block(const std::string& bytes) { return MemoryBlock::FromBytes(bytes); }

TEST(SaveContainer, KnownBytes) {
  struct Case { std::string payload, container; };
  // The head is two 32-bit numbers, low byte first: the length of the whole container including
  // these 8 bytes, then the sum of the payload bytes before the XOR. The s suffix keeps the zero
  // bytes, at which a plain literal would end.
  const Case cases[] = {
      // The length 11, the sum 258, the payload XORed with 3 AND 0xA5 = 0x01.
      {"\x01\x02\xFF"s, "\x0B\x00\x00\x00\x02\x01\x00\x00\x00\x03\xFE"s},
      // An empty payload is the bare head.
      {""s, "\x08\x00\x00\x00\x00\x00\x00\x00"s},
      // Length 5: key 5 AND 0xA5 = 0x05; sum 'h'+'e'+'l'+'l'+'o' = 532.
      {"hello"s, "\x0D\x00\x00\x00\x14\x02\x00\x00" "m`iij"s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodingLib::EnSave(Block(c.payload)), c.container);
  }
}

TEST(SaveContainer, RoundTripsAndLoadsLittleEndian) {
  // The sizes vary the key: 165 is 0xA5 itself and keeps all of its bits, while 2 and 256 share no
  // bit with it and leave the payload unchanged.
  for (size_t n : {1u, 2u, 165u, 256u, 4099u}) {
    MemoryBlock payload = KernelLib::AllocPPC(int64_t(n));
    for (size_t i = 0; i < n; ++i) payload.SetUInt8(i, uint8_t(i * 7 + 3));
    const MemoryBlock back = EncodingLib::EnLoad(EncodingLib::EnSave(payload));
    EXPECT_EQ(back.Bytes(), payload.Bytes()) << n;
    EXPECT_TRUE(back.LittleEndian);
  }
}

TEST(SaveContainer, RejectsEmptyShortDamagedAndForeignContainers) {
  const std::string good = EncodingLib::EnSave(Block("payload"));
  std::string flipped = good;
  // Byte 10 lies in the payload, behind the 8 bytes of the head, so the sum no longer matches
  // while the length still does.
  flipped[10] ^= 0x40;
  std::string badSum = good;
  badSum[4] ^= 1;
  std::string badLength = good;
  badLength[0] ^= 1;  // the sum still matches, the length field no longer does
  // The bare head is among the rejected ones although EnSave makes it for an empty payload:
  // loading it gives the same empty result as a damaged container.
  const std::string cases[] = {
      ""s, "\x08"s, "\x08\x00\x00\x00\x00\x00\x00\x00"s, good.substr(0, 7),
      good.substr(0, good.size() - 1), good + "x", flipped, badSum, badLength,
  };
  for (const std::string& c : cases) {
    EXPECT_FALSE(EncodingLib::EnLoad(c)) << testing::PrintToString(c);
  }
}

TEST(StringScramble, IsItsOwnInverseWithAKeyFromTheLength) {
  EXPECT_EQ(EncodingLib::EnStr(""), "");
  EXPECT_EQ(EncodingLib::EnStr("abc"), "`cb");  // key 3 AND 0xA5 = 1
  for (const std::string& t : {"a"s, "変数名"s, std::string(300, 'z'), "\x00\xFF"s}) {
    EXPECT_EQ(EncodingLib::EnStr(EncodingLib::EnStr(t)), t);
  }
  // Lengths that agree modulo 256 share the key; length 256 has key 0.
  const std::string a = EncodingLib::EnStr(std::string(3, 'q'));
  const std::string b = EncodingLib::EnStr(std::string(259, 'q'));
  EXPECT_EQ(a, b.substr(0, 3));
  EXPECT_EQ(EncodingLib::EnStr(std::string(256, 'q')), std::string(256, 'q'));
}

TEST(BaseHundredInteger, KnownBytesAndRoundTrip) {
  struct Case { int32_t value; std::string bytes; };
  const Case cases[] = {
      {0, "\x00\x00\x00\x00\x00"s},
      {205, "\x00\x00\x00\x02\x05"s},
      {99, "\x00\x00\x00\x00\x63"s},
      {123456789, "\x01\x17\x2D\x43\x59"s},
      {2147483647, "\x15\x2F\x30\x24\x2F"s},
  };
  for (const Case& c : cases) {
    // Seven bytes leave one guard byte on each side of the five written from offset 1. The digits
    // go highest first, so 205 ends in 2 and 5.
    MemoryBlock b = KernelLib::Alloc(7);
    EncodingLib::EnInt(b, 1, c.value);
    EXPECT_EQ(b.StringValue(1, 5), c.bytes) << c.value;
    EXPECT_EQ(b.UInt8Value(0) | b.UInt8Value(6), 0) << "wrote outside its five bytes";
    EXPECT_EQ(EncodingLib::DeInt(b, 1), c.value);
  }
}

TEST(BaseHundredInteger, OutOfRangeInputsStaySafe) {
  MemoryBlock b = KernelLib::Alloc(5);
  EncodingLib::EnInt(b, 0, -5);
  EXPECT_EQ(EncodingLib::DeInt(b, 0), 0);
  EncodingLib::EnInt(b, 1, 7);  // does not fit: nothing written
  EXPECT_EQ(b.Bytes(), std::string(5, '\0'));
  // Digits of 255 would add up to more than 25 billion, so decoding has to stop at the largest
  // 32-bit value. In the next check the three missing digits count as 0.
  const MemoryBlock huge = Block("\xFF\xFF\xFF\xFF\xFF"s);
  EXPECT_EQ(EncodingLib::DeInt(huge, 0), 2147483647);
  EXPECT_EQ(EncodingLib::DeInt(Block("\x01\x02"s), 0), 0x01 * 100000000 + 0x02 * 1000000);
}

}  // namespace
