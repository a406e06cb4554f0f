#include "files/PrScreen.h"

#include <gtest/gtest.h>

#include "files/DamagedBlocks.h"
#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"

namespace {

using std::string_literals::operator""s;
using platform::Color;

// A 26-byte payload is its own container body: its key is 26 AND 0xA5 = 0.
const std::string kDefaultBlock =
    "\x22\x00\x00\x00" "\x8C\x0A\x00\x00"s  // length 34, sum 2700
    "\x64" "\x01" "\x0A\x00" "\x01" "\x00" "\x02\x00"s  // rate, mask, shake, direction, 0, flash
    "\xFF\xFF\xFF\x00" "\xFF\x60\xA0\xFF"s              // flash colour (B, G, R, 0), opacities
    "\xFF\xFF\xFF\x00" "\x60\x60\x60\x00" "\x00" "\x02"s;  // highlight, disabled, 0, blink

TEST(PrScreen, Defaults) {
  const PrScreen s;
  EXPECT_TRUE(s.SFXDirection);
  EXPECT_EQ(s.SFXColor, (Color{255, 255, 255}));
  EXPECT_EQ(s.SFXShake, 10);
  EXPECT_EQ(s.SFXFlash, 2);
  EXPECT_TRUE(s.BackMask);
  EXPECT_EQ(s.DrawEffRate, 100);
  EXPECT_EQ(s.SelBlink, 2);
  EXPECT_EQ(s.SelHighLight, (Color{255, 255, 255}));
  EXPECT_EQ(s.SelDisabled, (Color{96, 96, 96}));
  EXPECT_EQ(s.SelOpacity, (std::array<int32_t, 4>{255, 96, 160, 255}));
}

TEST(PrScreen, ShakeSwingsToAndFroAndSettles) {
  struct Case { int32_t shake, step, offset; };
  const Case cases[] = {
      {10, 0, -20}, {10, 1, 10}, {10, 2, -6}, {10, 3, 5}, {10, 4, -4}, {10, 39, 0},
      {0, 0, 0}, {0, 1, 0}, {7, 1, 7}, {7, 2, -4},
      {2147483647, 0, -2147483647 - 1}, {2147483647, 1, 2147483647},  // 2 x shake in 64 bits
      {10, 2147483647, 0}, {10, -1, 0},  // past the last step, before the first
  };
  PrScreen s;
  for (const Case& c : cases) {
    s.SFXShake = c.shake;
    EXPECT_EQ(s.GetSFXOffset(c.step), c.offset) << c.shake << " step " << c.step;
  }
}

TEST(PrScreen, DefaultBlockKnownBytesAndBack) {
  EXPECT_EQ(PrScreen().SaveEnc(), kDefaultBlock);
  PrScreen s;
  s.SFXDirection = false;
  s.SelOpacity = {1, 2, 3, 4};
  s.SelBlink = 0;
  ASSERT_EQ(s.SaveDec(kDefaultBlock), "");
  EXPECT_EQ(s.SaveEnc(), kDefaultBlock);
  EXPECT_TRUE(s.SFXDirection);
  EXPECT_EQ(s.SelOpacity, (std::array<int32_t, 4>{255, 96, 160, 255}));
  EXPECT_EQ(s.SelBlink, 2);
}

TEST(PrScreen, OnlyTheLowBitsOfEachFieldSurvive) {
  PrScreen s;
  s.DrawEffRate = 300;  // 0x12C
  s.BackMask = false;
  s.SFXShake = 70000;   // 0x11170
  s.SFXDirection = false;
  s.SFXFlash = 65537;   // 0x10001
  s.SFXColor = {1, 2, 3};
  s.SelOpacity = {0, 261, 128, 511};
  s.SelHighLight = {0x10, 0x20, 0x30};
  s.SelDisabled = {0xAA, 0xBB, 0xCC};
  s.SelBlink = 5;
  const std::string block = s.SaveEnc();
  EXPECT_EQ(block,
            "\x22\x00\x00\x00" "\xCE\x04\x00\x00"s  // sum 1230
            "\x2C" "\x00" "\x70\x11" "\x00" "\x00" "\x01\x00"s
            "\x03\x02\x01\x00" "\x00\x05\x80\xFF"s
            "\x30\x20\x10\x00" "\xCC\xBB\xAA\x00" "\x00" "\x05"s);
  PrScreen back;
  ASSERT_EQ(back.SaveDec(block), "");
  EXPECT_EQ(back.DrawEffRate, 44);
  EXPECT_FALSE(back.BackMask);
  EXPECT_EQ(back.SFXShake, 4096);  // 4464, past the greatest shake a scenario can set
  EXPECT_FALSE(back.SFXDirection);
  EXPECT_EQ(back.SFXFlash, 1);
  EXPECT_EQ(back.SFXColor, (Color{1, 2, 3}));
  EXPECT_EQ(back.SelOpacity, (std::array<int32_t, 4>{0, 5, 128, 255}));
  EXPECT_EQ(back.SelHighLight, (Color{0x10, 0x20, 0x30}));
  EXPECT_EQ(back.SelDisabled, (Color{0xAA, 0xBB, 0xCC}));
  EXPECT_EQ(back.SelBlink, 5);
}

// A save holds the shake and the flashes in 16 bits; read back, any of them is kept as a
// scenario's line keeps it: past the greatest the greatest, and what reads negative (what
// an earlier release saved of a negative size, which played as none) none.
TEST(PrScreen, SavedShakeAndFlashesAreKeptWithinWhatPlaySets) {
  struct Case { uint16_t saved; int32_t shake, flashes; };
  const Case cases[] = {
      {0, 0, 0},         {1, 1, 1},         {64, 64, 64},       {65, 65, 64},
      {4096, 4096, 64},  {4097, 4096, 64},  {32767, 4096, 64},  {32768, 0, 0},
      {65533, 0, 0},     {65535, 0, 0},
  };
  for (const Case& c : cases) {
    MemoryBlock payload = EncodingLib::EnLoad(kDefaultBlock);
    payload.SetUInt16(2, c.saved);
    payload.SetUInt16(6, c.saved);
    PrScreen s;
    ASSERT_EQ(s.SaveDec(EncodingLib::EnSave(payload)), "") << c.saved;
    EXPECT_EQ(s.SFXShake, c.shake) << c.saved;
    EXPECT_EQ(s.SFXFlash, c.flashes) << c.saved;
  }
}

TEST(PrScreen, AnyNonZeroByteReadsAsTrue) {
  MemoryBlock payload = EncodingLib::EnLoad(kDefaultBlock);
  payload.SetUInt8(1, 0x80);  // BackMask
  payload.SetUInt8(4, 0x02);  // SFXDirection
  PrScreen s;
  s.BackMask = s.SFXDirection = false;
  ASSERT_EQ(s.SaveDec(EncodingLib::EnSave(payload)), "");
  EXPECT_TRUE(s.BackMask);
  EXPECT_TRUE(s.SFXDirection);
}

TEST(PrScreen, DamagedBlocksChangeNothing) {
  PrScreen s;
  s.SFXShake = 3;
  s.SelOpacity = {9, 8, 7, 6};
  const std::string before = s.SaveEnc();
  for (const std::string& damaged : DamagedBlocks(kDefaultBlock, 26)) {
    EXPECT_EQ(s.SaveDec(damaged), "整合性のないセーブファイルです") << testing::PrintToString(damaged);
    EXPECT_EQ(s.SaveEnc(), before);
  }
}

}  // namespace
