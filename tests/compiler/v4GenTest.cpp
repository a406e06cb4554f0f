/*
 * Checks the exact bytes that v4Gen writes for tagged integers, tagged texts and opcodes. Numbers
 * and lengths go low byte first, opcodes high byte first, and the block's LittleEndian flag tells
 * the two apart. Some results are also compared with the operand forms that asmb builds.
 */
#include "compiler/v4Gen.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace v4gentest {

using std::string_literals::operator""s;

// The copy goes by length, and the s literals below do too, so zero bytes are compared and do not
// end the text.
std::string Bytes(const MemoryBlock& b) { return std::string(b.Bytes()); }

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The tag itself stands for one byte, tag + 1 for two and tag + 2 for four. 300 is 0x012C, written
// 81 2C 01. Negative values count as large unsigned ones and take four bytes.
TEST(v4Gen, TaggedIntegerInItsNarrowestUnsignedWidth) {
  struct Case { int32_t tag, value; std::string want; };
  const Case cases[] = {
      {0x80, 0, "\x80\x00"s},                    {0x80, 127, "\x80\x7F"s},
      {0x80, 128, "\x80\x80"s},                  {0x80, 255, "\x80\xFF"s},
      {0x80, 256, "\x81\x00\x01"s},              {0x80, 300, "\x81\x2C\x01"s},
      {0x80, 32767, "\x81\xFF\x7F"s},            {0x80, 32768, "\x81\x00\x80"s},
      {0x80, 65535, "\x81\xFF\xFF"s},            {0x80, 65536, "\x82\x00\x00\x01\x00"s},
      {0x80, -1, "\x82\xFF\xFF\xFF\xFF"s},       {0x80, kMin, "\x82\x00\x00\x00\x80"s},
      {0x80, kMax, "\x82\xFF\xFF\xFF\x7F"s},     {0x10, 5, "\x10\x05"s},
      {0x10, 1000, "\x11\xE8\x03"s},             {0x10, -2, "\x12\xFE\xFF\xFF\xFF"s},
  };
  const v4Gen gen;
  for (const Case& c : cases) {
    const MemoryBlock out = gen.wInt(c.tag, c.value);
    EXPECT_EQ(Bytes(out), c.want) << c.tag << " " << c.value;
    EXPECT_TRUE(out.LittleEndian);
  }
}

// These widths are not the operands' (0-127, 128-32767, else 32 bits with tag + 3): the two
// agree only where both choose the same width.
TEST(v4Gen, TaggedIntegerMeetsTheOperandFormOnlyWhereWidthsAgree) {
  const v4Gen gen;
  for (int32_t v : {0, 1, 127, 256, 300, 32767}) {
    EXPECT_EQ(Bytes(gen.wInt(0x80, v)), asmb::RawInt(v)) << v;
  }
  // 65536 takes 32 bits in both forms, yet the tag is 0x82 here and 0x83 there.
  for (int32_t v : {128, 255, 32768, 65535, 65536, -1, kMin}) {
    EXPECT_NE(Bytes(gen.wInt(0x80, v)), asmb::RawInt(v)) << v;
  }
}

// The length counts bytes, not characters, and its width moves the tag as for integers: あ is three
// bytes in UTF-8, and 70000 is 0x11170, written 8A 70 11 01 00.
TEST(v4Gen, TaggedTextCarriesItsByteLength) {
  struct Case { size_t length; std::string head; };
  const Case cases[] = {
      {0, "\x88\x00"s},          {1, "\x88\x01"s},          {255, "\x88\xFF"s},
      {256, "\x89\x00\x01"s},    {65535, "\x89\xFF\xFF"s},  {65536, "\x8A\x00\x00\x01\x00"s},
      {70000, "\x8A\x70\x11\x01\x00"s},
  };
  const v4Gen gen;
  for (const Case& c : cases) {
    const std::string text(c.length, 'x');
    EXPECT_EQ(Bytes(gen.wStr(0x88, text)), c.head + text) << c.length;
  }
  EXPECT_EQ(Bytes(gen.wStr(0x88, "あ")), "\x88\x03\xE3\x81\x82"s);
  // Up to 65535 bytes the text token of expressions has the same form.
  for (size_t n : {size_t(0), size_t(3), size_t(300), size_t(65535)}) {
    const std::string text(n, 'y');
    EXPECT_EQ(Bytes(gen.wStr(0x88, text)), asmb::Text(text)) << n;
  }
}

// Only the low 16 bits are kept: 0x12345 becomes 23 45 and -1 becomes FF FF.
TEST(v4Gen, TaggedOpcodeIsBigEndian) {
  struct Case { int32_t opcode; std::string want; };
  const Case cases[] = {
      {0x1234, "\x12\x34"s}, {0x1000, "\x10\x00"s}, {0x4101, "\x41\x01"s},
      {0, "\x00\x00"s},      {0xFFFF, "\xFF\xFF"s}, {0x12345, "\x23\x45"s},
      {-1, "\xFF\xFF"s},
  };
  const v4Gen gen;
  for (const Case& c : cases) {
    const MemoryBlock out = gen.wOut(c.opcode);
    EXPECT_EQ(Bytes(out), c.want) << c.opcode;
    EXPECT_FALSE(out.LittleEndian);
  }
}

}  // namespace v4gentest
}  // namespace
