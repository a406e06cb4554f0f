/*
 * Checks messages built from an argument and fixed Japanese pieces, and the test of a save file's
 * header, which answers with a phrase for what is wrong or with an empty text when the header
 * fits. Head puts a header together from its fields, and a table pairs such headers with the
 * phrase expected.
 */
#include <gtest/gtest.h>

#include "app/IntlError.h"
#include "app/IntlErrorFile.h"
#include "app/IntlMenu.h"
#include "app/IntlResources.h"

namespace {

TEST(MessageBuilders, JoinTheirArgumentWithFixedPieces) {
  EXPECT_EQ(IntlError::ErrVarNotFound("%score"), "変数 %score は定義されていません");
  EXPECT_EQ(IntlError::ErrVarIlligalName("$a-b"), "$a-b には変数名に使えない文字が含まれてます");
  // Both numbers are written in upper-case hex without padding: 420 is 1*256 + 10*16 + 4, hence
  // 1A4.
  EXPECT_EQ(IntlError::ErrVmUndifinedCmd(420, 0x10FF), "1A4 :未定義命令 10FFH");
  EXPECT_EQ(IntlError::ErrVmUndifinedCmd(0, 0), "0 :未定義命令 0H");
  EXPECT_EQ(IntlError::ErrVmInfiniteJmp("main.txt@loop"), "main.txt@loop へ無限ループのようです");
  EXPECT_EQ(IntlErrorFile::ErrFileNil("data"), "data にアクセスできません");
  EXPECT_EQ(IntlErrorFile::ErrFileNotFound(""), " が見つかりません");
  EXPECT_EQ(IntlMenu::FormatMenuAbout("Velkor"), "Velkorについて...");
  EXPECT_EQ(IntlResources::ErrOutOfBounds("layer 300"), "範囲外エラー (layer 300)");
  EXPECT_TRUE(IntlResources::IsJapaneseFont("DejaVu Sans"));
  EXPECT_EQ(IntlResources::EncodingsShiftJIS(), TextEncoding::ShiftJIS);
}

// A 32-byte header line: magic, type, four-digit version, identity and version bytes, zeros.
std::string Head(const std::string& magic, const std::string& type, const std::string& version,
                 const std::string& identity, const std::string& gameVersion) {
  // Five fields of four bytes and 12 zeros make the 32. Nothing is padded here, so each argument
  // must be four bytes long.
  return magic + type + version + identity + gameVersion + std::string(12, '\0');
}

TEST(MessageBuilders, SaveHeadChecksInOrder) {
  using std::string_literals::operator""s;
  // The s suffix keeps the zero bytes. As a plain literal vers would end at its first byte and be
  // empty.
  const std::string id = "\x01\x02\x03\x04"s, vers = "\x00\x00\x01\x00"s;
  const std::string otherId = "\x09\x09\x09\x09"s, otherVers = "\x00\x00\x02\x00"s;
  struct Case { std::string head, type; const char* want; };
  // Rows with several mismatches fix the order: a wrong type wins over version 9999 and a foreign
  // identity, and a foreign identity wins over a different game version. The 12-byte header passes
  // magic, type and version, then fails for want of an identity.
  const Case cases[] = {
      {Head("Vlkr", "Lsav", "0280", id, vers), "Lsav", ""},
      {Head("Vlkr", "Lsav", "0300", id, vers), "Lsav", "新しい形式の"},
      {Head("Vlkr", "Lsav", "0270", id, vers), "Lsav", "古い形式の"},
      {Head("Vlkr", "Gsav", "0280", id, vers), "Lsav", "セーブデータではない"},
      {Head("Vlkr", "Gsav", "9999", otherId, vers), "Lsav", "セーブデータではない"},
      {Head("VLKR", "Lsav", "0280", id, vers), "Lsav", "セーブデータではない"},
      {Head("Vlkr", "Lsav", "0280", otherId, otherVers), "Lsav",
       "このゲームでセーブされたものではない"},
      {Head("Vlkr", "Lsav", "0280", id, otherVers), "Lsav",
       "このゲームの違うバージョンでセーブされた"},
      {Head("Vlkr", "Lsav", "abcd", id, vers), "Lsav", "古い形式の"},  // no digits read as 0
      {"Vlkr", "Lsav", "セーブデータではない"},
      {"", "Lsav", "セーブデータではない"},
      {"VlkrLsav0280", "Lsav", "このゲームでセーブされたものではない"},
  };
  for (const Case& c : cases) {
    // The header's "0280" is compared as the number 280, so 0300 counts as newer and 0270 as
    // older.
    EXPECT_EQ(IntlErrorFile::ErrSaveHead(c.head, c.type, 280, id, vers), c.want)
        << testing::PrintToString(c.head);
  }
}

}  // namespace
