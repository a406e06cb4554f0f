#include "files/PrText.h"

#include <gtest/gtest.h>

#include "files/DamagedBlocks.h"
#include "lib/FontsLib.h"

namespace {

using std::string_literals::operator""s;
using platform::Color;

// Bold, speed 300, head mode 0x1234, no indent, effects 3, 500, 4, 300, shadow RGB(1, 2, 3),
// the default font and a 22-byte Wrap: 28 + 14 + 22 = 64 bytes, whose key 64 AND 0xA5 is 0.
const std::string kKnownBlock =
    "\x48\x00\x00\x00" "\x5C\x14\x00\x00"s             // length 72, sum 5212
    "\x01" "\x2C" "\x34\x12" "\x00" "\x00"s            // bold, speed, head mode, indent, 0
    "\x03\x00" "\xF4\x01" "\x04\x00" "\x2C\x01" "\x00\x00"s  // effects, 0
    "\xC0\xC0\xC0\x00" "\x03\x02\x01\x00"s             // back-log colour and shadow (B, G, R, 0)
    "\x0E\x00" "\x16\x00"s                             // F = 14, W = 22
    "Osaka\xE2\x88\x92\xE7\xAD\x89\xE5\xB9\x85"s       // "Osaka−等幅"
    "\xE3\x80\x81\xE3\x80\x82" "0123456789abcdef"s;    // "、。0123456789abcdef"

PrText KnownRecord() {
  PrText t;
  t.FontBold = true;
  t.TextSpeed = 300;
  t.HeadMode = 0x1234;
  t.Indent = false;
  t.MesEfx = {3, 500, 4, 300};
  t.BackLogShadow = {1, 2, 3};
  t.Wrap = "、。0123456789abcdef";
  return t;
}

size_t Chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(PrText, Defaults) {
  const PrText t;
  EXPECT_EQ(t.BackLogColor, (Color{192, 192, 192}));
  EXPECT_EQ(t.HeadMode, 0);
  EXPECT_TRUE(t.Indent);
  EXPECT_EQ(t.TextSpeed, 10);
  EXPECT_FALSE(t.FontBold);
  EXPECT_EQ(t.FontFace, "Osaka−等幅");
  EXPECT_EQ(t.GetFont(), "Osaka\xE2\x88\x92\xE7\xAD\x89\xE5\xB9\x85");  // U+2212 in the name
  EXPECT_EQ(t.BackLogError, "≪これ以上戻れません≫");
  EXPECT_EQ(t.BackLogShadow, (Color{0, 0, 0}));
  EXPECT_EQ(t.MesEfx, (std::array<int32_t, 4>{0, 0, 0, 0}));
  EXPECT_TRUE(t.LineCol.empty());
}

TEST(PrText, DefaultWrapIsFortyNineCharactersInThreeGroups) {
  const std::string& w = PrText().Wrap;
  EXPECT_EQ(w.size(), 147u);
  EXPECT_EQ(Chars(w), 49u);
  EXPECT_EQ(w.substr(0, 6), "\xE3\x80\x80\xE3\x81\x81");  // U+3000, then small a
  EXPECT_EQ(w.substr(63, 3), "\xE3\x80\x81");  // the second group starts after 20 kana
  EXPECT_EQ(w.substr(78, 3), "\xE3\x80\x9C");  // the wave dash U+301C
  EXPECT_EQ(w.substr(90, 3), "\xE2\x88\x92");  // the minus sign U+2212
  EXPECT_EQ(w.substr(93, 3), "\xEF\xBC\x9D");  // the full-width equals sign
  EXPECT_EQ(w.substr(120, 3), "\xEF\xBC\x9F");  // the third group starts with "？"
  EXPECT_EQ(w.substr(144), "\xE3\x80\x85");  // and ends with "々"
}

TEST(PrText, FontSelection) {
  ASSERT_GT(FontsLib::FontCount(), 0);
  struct Case { std::string wanted, face; };
  const Case cases[] = {
      {"", "Osaka−等幅"},          // nothing wanted: the default name
      {"IPAMincho", "IPAMincho"},  // an installed font by its own name
      {"IPAGothic", "IPAGothic"},
      // A missing font leaves the default name, not the face that draws it, so that a load
      // keeps the name a new game has.
      {"Osaka−等幅", "Osaka−等幅"},
      {"No Such Font", "Osaka−等幅"},
      {"ipamincho", "Osaka−等幅"},  // names compare exactly
  };
  PrText t;
  for (const Case& c : cases) {
    t.FontSetFromUTF8("IPAMincho");
    t.FontSetFromUTF8(c.wanted);
    EXPECT_EQ(t.FontFace, c.face) << c.wanted;
  }
}

TEST(PrText, KnownBlockAndBack) {
  EXPECT_EQ(KnownRecord().SaveEnc(), kKnownBlock);
  PrText t;
  ASSERT_EQ(t.SaveDec(kKnownBlock), "");
  EXPECT_TRUE(t.FontBold);
  EXPECT_EQ(t.TextSpeed, 44);  // only the low 8 bits are stored
  EXPECT_EQ(t.HeadMode, 0x1234);
  EXPECT_FALSE(t.Indent);
  EXPECT_EQ(t.MesEfx, (std::array<int32_t, 4>{3, 500, 4, 300}));
  EXPECT_EQ(t.BackLogColor, (Color{192, 192, 192}));
  EXPECT_EQ(t.BackLogShadow, (Color{1, 2, 3}));
  EXPECT_EQ(t.Wrap, "、。0123456789abcdef");
  EXPECT_EQ(t.FontFace, "Osaka−等幅");  // the stored font is not installed here
}

TEST(PrText, RoundTrips) {
  struct Case { int32_t speed, headMode; bool indent; std::array<int32_t, 4> efx;
                std::string wrap, font; };
  const Case cases[] = {
      {100, 1, false, {3, 500, 4, 300}, std::string(PrText::kDefaultWrap), "IPAMincho"},
      {0, 0, true, {0, 0, 0, 0}, "", "IPAGothic"},  // an empty Wrap is stored with W = 0
      {255, 65535, true, {65535, 1, 2, 65534}, "」", "IPAMincho"},
      {10, 0, true, {0, 0, 0, 0}, std::string(PrText::kDefaultWrap), "Osaka−等幅"},  // a new game's
  };
  for (const Case& c : cases) {
    PrText t;
    t.TextSpeed = c.speed;
    t.HeadMode = c.headMode;
    t.Indent = c.indent;
    t.MesEfx = c.efx;
    t.Wrap = c.wrap;
    t.BackLogColor = {9, 8, 7};
    t.FontSetFromUTF8(c.font);
    PrText back;
    ASSERT_EQ(back.SaveDec(t.SaveEnc()), "") << c.speed;
    EXPECT_EQ(back.SaveEnc(), t.SaveEnc()) << c.speed;
    EXPECT_EQ(back.TextSpeed, c.speed);
    EXPECT_EQ(back.HeadMode, c.headMode);
    EXPECT_EQ(back.Wrap, c.wrap);
    EXPECT_EQ(back.FontFace, c.font);
    EXPECT_EQ(back.BackLogColor, (Color{9, 8, 7}));
  }
}

TEST(PrText, AnEmptyFontNameRestoresTheDefaultName) {
  MemoryBlock payload = EncodingLib::EnLoad(kKnownBlock);
  payload.SetUInt16(24, 0);  // F = 0: the Wrap now starts where the font name did
  payload.SetUInt16(26, 5);
  PrText t;
  t.FontSetFromUTF8("IPAMincho");
  ASSERT_EQ(t.SaveDec(EncodingLib::EnSave(payload)), "");
  EXPECT_EQ(t.FontFace, "Osaka−等幅");
  EXPECT_EQ(t.Wrap, "Osaka");
}

TEST(PrText, TheSaveBlockLeavesTheBackLogLineAndColoursAlone) {
  PrText t;
  t.BackLogError = "x";
  t.LineCol["太郎"] = {1, 2, 3};
  ASSERT_EQ(t.SaveDec(kKnownBlock), "");
  EXPECT_EQ(t.BackLogError, "x");
  EXPECT_EQ(t.LineCol.size(), 1u);
}

TEST(PrText, DamagedBlocksChangeNothing) {
  PrText t;
  t.TextSpeed = 7;
  t.FontSetFromUTF8("IPAMincho");
  const std::string before = t.SaveEnc();
  for (const std::string& damaged : DamagedBlocks(kKnownBlock, 64)) {
    EXPECT_EQ(t.SaveDec(damaged), "整合性のないセーブファイルです") << testing::PrintToString(damaged);
    EXPECT_EQ(t.SaveEnc(), before);
  }
  // Lengths that claim more than the block holds.
  for (auto [f, w] : {std::pair{15, 22}, {14, 23}, {65535, 0}, {0, 65535}}) {
    MemoryBlock payload = EncodingLib::EnLoad(kKnownBlock);
    payload.SetUInt16(24, uint16_t(f));
    payload.SetUInt16(26, uint16_t(w));
    EXPECT_EQ(t.SaveDec(EncodingLib::EnSave(payload)), "整合性のないセーブファイルです") << f << "," << w;
    EXPECT_EQ(t.SaveEnc(), before);
  }
}

// The speakers' colours have a container of their own: the count, then each name after its
// length, and its colour as every record block stores one (B, G, R, 0).
TEST(PrText, SpeakersColoursKnownContainerAndBack) {
  PrText t;
  t.LineCol = {{"ミナ", {255, 204, 0}}, {"A", {1, 2, 3}}};
  const std::string payload = "\x02\x00"s                              // two speakers
                              "\x01\x00" "A" "\x03\x02\x01\x00"s          // "A", RGB(1, 2, 3)
                              "\x06\x00" "ミナ" "\x00\xCC\xFF\x00"s;       // "ミナ", RGB(255, 204, 0)
  EXPECT_EQ(EncodingLib::EnLoad(t.LineColEnc()).Bytes(), payload);
  PrText back;
  back.LineCol = {{"ユイ", {9, 9, 9}}};
  ASSERT_TRUE(PrText::LineColIsWhole(t.LineColEnc()));
  ASSERT_EQ(back.LineColDec(t.LineColEnc()), "");
  EXPECT_EQ(back.LineCol, t.LineCol);  // in place of the running game's
  ASSERT_EQ(back.LineColDec(PrText().LineColEnc()), "");
  EXPECT_TRUE(back.LineCol.empty());
}

TEST(PrText, DamagedSpeakersColoursChangeNothing) {
  PrText t;
  t.LineCol = {{"ミナ", {255, 204, 0}}};
  const std::string good = t.LineColEnc();
  std::vector<std::string> damaged = DamagedBlocks(good, 14);
  // A count, or a name's length, that claims more than the container holds.
  for (const auto& [at, value] : {std::pair{0, 2}, {0, 65535}, {2, 7}, {2, 65535}}) {
    MemoryBlock payload = EncodingLib::EnLoad(good);
    payload.SetUInt16(size_t(at), uint16_t(value));
    damaged.push_back(EncodingLib::EnSave(payload));
  }
  for (const std::string& container : damaged) {
    EXPECT_FALSE(PrText::LineColIsWhole(container)) << testing::PrintToString(container);
    EXPECT_EQ(t.LineColDec(container), "整合性のないセーブファイルです");
    EXPECT_EQ(t.LineColEnc(), good);
  }
}

}  // namespace
