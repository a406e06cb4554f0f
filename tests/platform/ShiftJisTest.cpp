#include "platform/ShiftJis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* name;
  std::string utf8;
  std::string sjis;
};

// Both directions agree: decoding the bytes gives the text and encoding the text gives the
// bytes.
const std::vector<Case> kBothWays = {
    {"empty", "", ""},
    {"hiragana", "あ", "\x82\xA0"},
    {"kanji", "漢字", "\x8A\xBF\x8E\x9A"},
    {"half-width katakana", "ｱｲｳ", "\xB1\xB2\xB3"},
    {"wave dash", "\u301C", "\x81\x60"},
    {"minus sign", "\u2212", "\x81\x7C"},
    {"dash", "\u2014", "\x81\x5C"},
    {"NEC circled digit", "①", "\x87\x40"},
    {"ASCII", "Hello, World! ~{}|", "Hello, World! ~{}|"},
    // Code page 932 keeps 0x5C a backslash (not a yen sign), so paths and escapes survive.
    {"backslash", "C:\\a\\b", "C:\\a\\b"},
    {"mixed", "Aあ1漢", "A\x82\xA0" "1\x8A\xBF"},
};

TEST(ShiftJis, KnownAnswersBothWays) {
  for (const Case& c : kBothWays) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::SjisToUtf8(c.sjis), c.utf8);
    EXPECT_EQ(platform::Utf8ToSjis(c.utf8), c.sjis);
  }
}

TEST(ShiftJis, EncodingMapsLookAlikesAndReplacesMissingCharacters) {
  const std::vector<Case> cases = {
      {"full-width tilde", "\uFF5E", "\x81\x60"},
      {"full-width hyphen-minus", "\uFF0D", "\x81\x7C"},
      {"horizontal bar", "\u2015", "\x81\x5C"},
      {"emoji", "a😀b", "a?b"},
      {"hangul", "한글あ", "??\x82\xA0"},
      {"invalid UTF-8", "a\xFF" "b", "a?b"},
      {"cut-off UTF-8 at the end", "あ\xE3\x81", "\x82\xA0?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::Utf8ToSjis(c.utf8), c.sjis);
  }
}

TEST(ShiftJis, UndecodableBytesBecomeReplacementCharactersInPlace) {
  const std::vector<Case> cases = {
      {"lone lead byte at the end", "A\uFFFD", "A\x82"},
      {"0xA0", "a\uFFFDb", "a\xA0" "b"},
      {"0xFD", "\uFFFDあ", "\xFD\x82\xA0"},
      {"0x80", "\uFFFD漢", "\x80\x8A\xBF"},
      // A byte that cannot follow a lead byte is not part of its character.
      {"lead byte before a newline", "\uFFFD\nあ", "\x82\n\x82\xA0"},
      {"lead byte before a blank", "\uFFFD a", "\x82 a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::SjisToUtf8(c.sjis), c.utf8);
  }
}

TEST(ShiftJis, TextRoundTrips) {
  std::string longText;  // longer than any one conversion buffer
  for (int i = 0; i < 3000; ++i) longText += "あ漢A";
  for (const std::string& text :
       {std::string("吾輩は猫である。名前はまだ無い。ｶﾀｶﾅ ABC 123 〜−① C:\\dir"), longText}) {
    const std::string sjis = platform::Utf8ToSjis(text);
    EXPECT_EQ(sjis.find('?'), std::string::npos);
    EXPECT_EQ(platform::SjisToUtf8(sjis), text);
  }
  EXPECT_EQ(platform::Utf8ToSjis(longText).size(), 3000u * 5);
}

}  // namespace
