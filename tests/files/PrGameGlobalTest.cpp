/*
 * Pins down how a game's author, title, id and version become the key in App::GameID and the bytes
 * that mark its files. CreateID derives the key and both SaveHead entries, FileHeader puts those
 * entries into a 32-byte line, and HeaderError judges such a line against the game. The FileHeader
 * tests at the end take a line apart and check the note in its tail. Expected bytes are written
 * out, so a change to the derivation or layout shows up here.
 */
#include "files/PrGameGlobal.h"

#include <gtest/gtest.h>

#include <array>

#include "app/App.h"
#include "files/FileHeader.h"

namespace {

using std::string_literals::operator""s;

class PrGameGlobalTest : public testing::Test {
 protected:
  // CreateID writes the key to a global, so it is cleared on both sides of a test; otherwise the
  // check that no key was made could see one left by an earlier test.
  void SetUp() override { App::GameID = {}; }
  void TearDown() override { App::GameID = {}; }

  PrGameGlobal Game(std::string author, std::string title, std::string id) {
    PrGameGlobal g;
    g.Author = std::move(author);
    g.Title = std::move(title);
    g.Pwd = std::move(id);
    return g;
  }
};

TEST_F(PrGameGlobalTest, KeyAndIdentityBytesOfAKnownGame) {
  PrGameGlobal g = Game("Author", "Title", "ID");
  g.Vers = {1, 0, 2, 0};
  g.CreateID();
  // The s suffix matters in these byte strings: it keeps the full length, where a plain literal
  // would end at its first zero byte, as in the version bytes below.
  EXPECT_EQ(App::GameID.Bytes(),
            "\xc2\xf0\x4f\x42\x4c\x6d\x96\x41\x4d\x47\x60\x9b\x4b\x40\x4a\xb4"s);
  EXPECT_EQ(g.SaveHead[0], "\x8b\xb4\x29\xdf"s);
  EXPECT_EQ(g.SaveHead[1], "\x01\x00\x02\x00"s);
}

TEST_F(PrGameGlobalTest, NothingUntilAuthorTitleAndIdAreAllSet) {
  PrGameGlobal g = Game("Author", "Title", "");
  g.CreateID();
  EXPECT_FALSE(App::GameID);
  EXPECT_EQ(g.SaveHead[0], "");
  g.Pwd = "ID";
  g.CreateID();
  EXPECT_EQ(App::GameID.Size(), 16u);
  EXPECT_EQ(g.SaveHead[0].size(), 4u);
}

TEST_F(PrGameGlobalTest, TheIdEntersOnlyThroughItsLengthAndItsLastSixteenBytes) {
  // Both ids are 25 bytes long and differ only at index 7, ahead of the last sixteen, so they must
  // give the same key.
  PrGameGlobal a = Game("Author", "Title", "prefix-A-0123456789abcdef");
  PrGameGlobal b = Game("Author", "Title", "prefix-B-0123456789abcdef");
  a.CreateID();
  // Copied out now because the next CreateID replaces the shared key.
  const std::string keyA(App::GameID.Bytes());
  b.CreateID();
  EXPECT_EQ(std::string(App::GameID.Bytes()), keyA);
  EXPECT_EQ(a.SaveHead[0], b.SaveHead[0]);
  PrGameGlobal c = Game("Author", "Title", "other-id");
  c.CreateID();
  EXPECT_NE(std::string(App::GameID.Bytes()), keyA);
  EXPECT_EQ(c.SaveHead[0], a.SaveHead[0]);  // identity: author and title only
}

TEST_F(PrGameGlobalTest, VersionBytesFollowTheVersionWhicheverComesFirst) {
  // 300 does not fit in a byte: 300 is 0x12C, so the header carries 0x2C, while VersStr still
  // shows 300.
  const std::array<int32_t, 4> parts = {3, 1, 4, 300};
  PrGameGlobal before = Game("Author", "Title", "ID");
  for (size_t i = 0; i < parts.size(); ++i) before.SetVersion(i, parts[i]);
  EXPECT_EQ(before.SaveHead[1], ""s) << "nothing before the identity is made";
  before.CreateID();
  EXPECT_EQ(before.SaveHead[1], "\x03\x01\x04\x2C"s);  // low eight bits of each part
  PrGameGlobal after = Game("Author", "Title", "ID");
  after.CreateID();
  // Once the identity exists, each SetVersion call must bring SaveHead[1] up to date by itself.
  for (size_t i = 0; i < parts.size(); ++i) after.SetVersion(i, parts[i]);
  EXPECT_EQ(after.SaveHead[1], "\x03\x01\x04\x2C"s);
  EXPECT_EQ(after.VersStr(), "3.1.4.300");
  after.SetVersion(4, 9);  // no such part
  EXPECT_EQ(after.SaveHead[1], "\x03\x01\x04\x2C"s);
}

// The version declared after the identity is what the game writes now; the version bytes the
// identity was made with are what earlier releases wrote, and those files stay the game's.
TEST_F(PrGameGlobalTest, AHeaderOfTheVersionTheIdentityWasMadeWithIsTheGamesToo) {
  PrGameGlobal g = Game("Author", "Title", "ID");
  g.SetVersion(0, 2);
  g.CreateID();
  g.SetVersion(0, 5);
  const std::string now = g.FileHeader("Lsav", 280);
  // Offset 16 follows the tag, type and format number, four bytes each, and the four identity
  // bytes at 12.
  EXPECT_EQ(now.substr(16, 4), "\x05\x00\x00\x00"s);
  std::string earlier = now, other = now;
  // 2 was the first part when CreateID ran, and 7 was never declared, so only the former is
  // accepted beside the current 5.
  earlier[16] = '\x02';
  other[16] = '\x07';
  EXPECT_EQ(g.HeaderError(now, "Lsav", 280), "");
  EXPECT_EQ(g.HeaderError(earlier, "Lsav", 280), "");
  EXPECT_EQ(g.HeaderError(other, "Lsav", 280), "このゲームの違うバージョンでセーブされた");
  EXPECT_EQ(g.HeaderError(earlier, "Gsav", 280), "セーブデータではない");
  std::string foreign = earlier;
  // Offset 12 is the first identity byte; XOR with a nonzero value is sure to change it.
  foreign[12] = char(foreign[12] ^ 0x5A);
  EXPECT_EQ(g.HeaderError(foreign, "Lsav", 280), "このゲームでセーブされたものではない");
  // Made once more with the version now declared, the earlier bytes are another version's.
  g.CreateID();
  EXPECT_EQ(g.HeaderError(earlier, "Lsav", 280), "このゲームの違うバージョンでセーブされた");
}

TEST_F(PrGameGlobalTest, HeaderLines) {
  PrGameGlobal g;
  // Without an identity, its bytes and the version bytes are zeros, so the line keeps its 32
  // bytes.
  EXPECT_EQ(g.FileHeader("SRCD", 302), "VlkrSRCD0302"s + std::string(20, '\0'));
  g = Game("Author", "Title", "ID");
  g.Vers = {1, 0, 2, 0};
  g.CreateID();
  EXPECT_EQ(g.FileHeader("ARCD", 163),
            "VlkrARCD0163\x8b\xb4\x29\xdf\x01\x00\x02\x00"s + std::string(12, '\0'));
  // A type longer than four characters is cut and the number padded to four digits, which keeps
  // later offsets fixed.
  EXPECT_EQ(g.FileHeader("Gsavextra", 7).substr(0, 12), "VlkrGsav0007");
}

TEST_F(PrGameGlobalTest, TextsForWindows) {
  PrGameGlobal g;
  EXPECT_EQ(g.VersStr(), "0.0.0.0");
  EXPECT_EQ(g.DlgTitle(), "Velkor: ");
  g.Vers = {1, 0, 2, 0};
  g.Title = "物語";
  EXPECT_EQ(g.VersStr(), "1.0.2.0");
  EXPECT_EQ(g.DlgTitle(), "物語: ");
}

TEST(FileHeader, ParsesTheFirstThirtyTwoBytes) {
  struct Case { std::string line; bool isVlkr; std::string type, vers; };
  // Short lines read as if filled with zeros, and the 40-byte one is cut to 32. The tag is
  // case-sensitive, yet the type is still read when the tag is wrong.
  const Case cases[] = {
      {"VlkrSJIS", true, "SJIS", std::string(4, '\0')},
      {"vlkrSJIS", false, "SJIS", std::string(4, '\0')},
      {"VlkrLsav0280" + std::string(28, 'x'), true, "Lsav", "0280"},
      {"Vl", false, std::string("\0\0\0\0", 4), std::string(4, '\0')},
  };
  for (const Case& c : cases) {
    FileHeader h;
    h.SetLine(c.line);
    EXPECT_EQ(h.IsVlkr, c.isVlkr) << c.line;
    EXPECT_EQ(h.Type, c.type) << c.line;
    EXPECT_EQ(h.Vers, c.vers) << c.line;
    EXPECT_EQ(h.m.Size(), 32u);
  }
  FileHeader h;
  h.SetLine("VlkrLsav0280" + std::string(28, 'x'));
  EXPECT_EQ(h.m.StringValue(12, 20), std::string(20, 'x'));
}

// The last 12 bytes carry a note of up to 12 bytes; one that would not come back whole is
// not written, and a header of an earlier release, all zero there, reads as no note.
TEST(FileHeader, TheNoteInTheLastTwelveBytes) {
  const std::string head = "VlkrSRCD0302"s + std::string(20, '\0');
  struct Case { std::string note, written, read; };
  // Twelve bytes fill the field exactly with no terminator; thirteen drop the whole note instead
  // of cutting it.
  const Case cases[] = {
      {".png", ".png" + std::string(8, '\0'), ".png"},
      {"", std::string(12, '\0'), ""},
      {".abcdefghijk", ".abcdefghijk", ".abcdefghijk"},
      {".abcdefghijkl", std::string(12, '\0'), ""},
      {".p\0g"s, std::string(12, '\0'), ""},
  };
  for (const Case& c : cases) {
    const std::string line = FileHeader::WithNote(head, c.note);
    EXPECT_EQ(line.substr(0, 20), head.substr(0, 20)) << c.note;
    EXPECT_EQ(line.substr(20), c.written) << c.note;
    FileHeader h;
    h.SetLine(line);
    EXPECT_EQ(h.Note(), c.read) << c.note;
  }
  // A head too short to hold the note field comes back unchanged.
  EXPECT_EQ(FileHeader::WithNote("Vlkr", ".png"), "Vlkr");
}

}  // namespace
