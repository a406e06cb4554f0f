#include "files/PrPlayer.h"

#include <gtest/gtest.h>

#include "files/DamagedBlocks.h"

namespace {

using std::string_literals::operator""s;

// Substitution off, names 山田 / 太郎 by default, 佐藤 / K now: 2 + 22 = 24 bytes, key 24 AND
// 0xA5 = 0.
const std::string kNamedBlock =
    "\x20\x00\x00\x00" "\x47\x0D\x00\x00"s  // length 32, sum 3399
    "\x00\x00"s                             // substitution off, 0
    "\xE5\xB1\xB1\xE7\x94\xB0\x03"s         // 山田 U+0003
    "\xE5\xA4\xAA\xE9\x83\x8E\x03"s         // 太郎 U+0003
    "\xE4\xBD\x90\xE8\x97\xA4\x03" "K"s;    // 佐藤 U+0003 K

PrPlayer Player(std::string lstOrigin, std::string lstValue, std::string fstOrigin,
                std::string fstValue, bool replaceable = true) {
  PrPlayer p;
  p.LstName.Origin = std::move(lstOrigin);
  p.LstName.Value = std::move(lstValue);
  p.FstName.Origin = std::move(fstOrigin);
  p.FstName.Value = std::move(fstValue);
  p.Replaceable = replaceable;
  return p;
}

void ExpectNames(const PrPlayer& p, const std::string& lstOrigin, const std::string& fstOrigin,
                 const std::string& lstValue, const std::string& fstValue) {
  EXPECT_EQ(p.LstName.Origin, lstOrigin);
  EXPECT_EQ(p.FstName.Origin, fstOrigin);
  EXPECT_EQ(p.LstName.Value, lstValue);
  EXPECT_EQ(p.FstName.Value, fstValue);
}

TEST(PrPlayer, Defaults) {
  const PrPlayer p;
  EXPECT_TRUE(p.Replaceable);
  ExpectNames(p, "", "", "", "");
}

TEST(PrPlayer, Replace) {
  struct Case { PrPlayer player; std::string text, result; };
  const Case cases[] = {
      {Player("山田", "佐藤", "太郎", "花子"), "山田太郎です。太郎！", "佐藤花子です。花子！"},
      {Player("山田", "佐藤", "太郎", "花子", false), "山田太郎", "山田太郎"},  // switched off
      {Player("山田", "", "太郎", "花子"), "山田太郎", "山田花子"},  // no current last name
      {Player("", "", "ああ", "X"), "あああ", "Xあ"},                // matches do not overlap
      {Player("山田", "佐藤", "太郎", "花子"), "", ""},
      // The last name goes first, so a default first name inside the new last name is replaced.
      {Player("山田", "太田", "太", "一"), "山田太", "一田一"},
      {Player("Abe", "Ito", "", "Jo"), "abe Abe", "abe Ito"},  // bytes compare exactly
  };
  for (const Case& c : cases) EXPECT_EQ(c.player.Replace(c.text), c.result) << c.text;
}

TEST(PrPlayer, KnownBlocksAndBack) {
  // The defaults: 1, 0 and three separators; 5 bytes scrambled with 5 AND 0xA5 = 5, sum 10.
  EXPECT_EQ(PrPlayer().SaveEnc(), "\x0D\x00\x00\x00\x0A\x00\x00\x00\x04\x05\x06\x06\x06"s);
  const PrPlayer named = Player("山田", "佐藤", "太郎", "K", false);
  EXPECT_EQ(named.SaveEnc(), kNamedBlock);
  PrPlayer p;
  ASSERT_EQ(p.SaveDec(kNamedBlock), "");
  EXPECT_FALSE(p.Replaceable);
  ExpectNames(p, "山田", "太郎", "佐藤", "K");
}

TEST(PrPlayer, EmptyAndMissingNamesComeBackEmpty) {
  PrPlayer p = Player("x", "y", "z", "w", false);
  ASSERT_EQ(p.SaveDec(Player("", "", "太郎", "").SaveEnc()), "");
  EXPECT_TRUE(p.Replaceable);
  ExpectNames(p, "", "太郎", "", "");
  // A block of the switch alone, or with fewer than four fields, leaves the rest empty.
  p = Player("x", "y", "z", "w");
  ASSERT_EQ(p.SaveDec(EncodingLib::EnSave(MemoryBlock::FromBytes("\x00\x00"s))), "");
  ExpectNames(p, "", "", "", "");
  ASSERT_EQ(p.SaveDec(EncodingLib::EnSave(MemoryBlock::FromBytes("\x01\x00" "A\x03" "B"s))), "");
  ExpectNames(p, "A", "B", "", "");
}

TEST(PrPlayer, ASeparatorInsideANameIsDroppedBeforeTheNameIsStored) {
  const PrPlayer broken = Player("山\x03田", "佐\x03藤\x03", "\x03太郎", "K");
  EXPECT_EQ(broken.SaveEnc(), Player("山田", "佐藤", "太郎", "K").SaveEnc());
  PrPlayer p;
  ASSERT_EQ(p.SaveDec(broken.SaveEnc()), "");
  ExpectNames(p, "山田", "太郎", "佐藤", "K");
}

TEST(PrPlayer, DamagedBlocksChangeNothing) {
  PrPlayer p = Player("a", "b", "c", "d", false);
  for (const std::string& damaged : DamagedBlocks(kNamedBlock, 2)) {
    EXPECT_EQ(p.SaveDec(damaged), "整合性のないセーブファイルです") << testing::PrintToString(damaged);
    EXPECT_FALSE(p.Replaceable);
    ExpectNames(p, "a", "c", "b", "d");
  }
}

}  // namespace
