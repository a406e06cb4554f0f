#include "files/SaveLocal.h"

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "files/MemoryMgr.h"

namespace {

using std::string_literals::operator""s;

class SaveLocalTest : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = Globals::RAM;
    Globals::RAM = &ram_;
  }
  void TearDown() override { Globals::RAM = saved_; }

  MemoryMgr ram_;
  MemoryMgr* saved_ = nullptr;
};

TEST(SaveLocal, Defaults) {
  const SaveLocal s;
  EXPECT_EQ(s.ComSave, "");
  EXPECT_FALSE(s.sFile);
  EXPECT_EQ(s.sPtr, 0);
  EXPECT_FALSE(s.sPtrFlag);
  EXPECT_EQ(s.BufSave, "");
  EXPECT_FALSE(s.BufLoad);
  EXPECT_FALSE(s.Changed);
  EXPECT_EQ(s.BufTemp, "");
}

TEST(SaveLocal, TheFirstLineOfferedAfterASavePointIsKept) {
  SaveLocal s;
  s.NextSavePtr(5);
  EXPECT_EQ(s.sPtr, 5);
  EXPECT_TRUE(s.sPtrFlag);
  EXPECT_TRUE(s.Changed);
  s.Changed = false;  // saved meanwhile
  s.NextSavePtr(9);
  EXPECT_EQ(s.sPtr, 5);
  EXPECT_FALSE(s.Changed) << "a later offer is no new progress";
  s.sPtrFlag = false;  // the virtual machine opens the next save point
  s.NextSavePtr(9);
  EXPECT_EQ(s.sPtr, 9);
  EXPECT_TRUE(s.Changed);
}

TEST_F(SaveLocalTest, AutomaticCommentIsCutByCharacters) {
  struct Case { bool on; int32_t length; std::string text, comment; };
  const Case cases[] = {
      {false, 10, "あいうえおかきくけこさし", "前のコメント"},  // off: left alone
      {true, 10, "あいうえおかきくけこさし", "あいうえおかきくけこ…"},  // 12 characters
      {true, 10, "あいうえおかきくけこ", "あいうえおかきくけこ"},  // exactly 10: whole
      {true, 11, "太郎「あいうえおかきくけこ」", "太郎「あいうえおかきく…"},
      {true, 3, "abcd", "abc…"},
      {true, 3, "aあ𠮷", "aあ𠮷"},  // three characters of 1, 3 and 4 bytes
      {true, 2, "aあ𠮷", "aあ…"},
      {true, 0, "a", "…"},  // the length left at 0: every comment is the ellipsis
      {true, 0, "", ""},
      {true, -5, "あ", "…"},
      {true, 2, "\xFF\x80あい"s, "\xFF\x80…"s},  // a stray byte is one character
      {true, 1, "あ\xE3"s, "あ…"},        // a cut-off character at the end is one character
      {true, 2, "あ\xE3"s, "あ\xE3"s},
  };
  for (const Case& c : cases) {
    ram_.SaveSet->TxtAuto = c.on;
    ram_.SaveSet->TxtAutoLen = c.length;
    SaveLocal s;
    s.ComSave = "前のコメント";
    s.SetComSave(c.text);
    EXPECT_EQ(s.ComSave, c.comment) << c.text << " / " << c.length;
  }
}

TEST(SaveLocal, NoCommentWithoutTheRegistry) {
  MemoryMgr* saved = Globals::RAM;
  Globals::RAM = nullptr;
  SaveLocal s;
  s.ComSave = "x";
  s.SetComSave("y");
  EXPECT_EQ(s.ComSave, "x");
  Globals::RAM = saved;
}

}  // namespace
