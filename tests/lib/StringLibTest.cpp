/*
 * Checks the text helpers of StringLib, and ReplacableStr, mostly through tables of inputs and
 * wanted results. Strings are UTF-8 held as bytes: comparing, summing and StrAscB work on single
 * bytes, while the full-width and CJK digit conversions work on characters. Input that a helper
 * has no rule for comes back unchanged, empty or as 0, depending on the helper.
 */
#include "lib/StringLib.h"

#include <gtest/gtest.h>

#include "lib/ReplacableStr.h"

namespace {

using platform::Date;

// Matches are taken without overlap, so "aaa" gives "xa": the first two letters are used up and
// the third stays. Inserted text is not searched again, or replacing "c" with "cc" would never
// end. An empty search text changes nothing.
TEST(StringLib, StrReplaceScansLeftToRightOverTheOriginalOnly) {
  struct Case { const char *s, *find, *repl, *want; };
  const Case cases[] = {
      {"aaaa", "aa", "b", "bb"},   {"abc", "c", "cc", "abcc"},  {"aaa", "aa", "x", "xa"},
      {"ab", "abc", "x", "ab"},    {"", "a", "b", ""},          {"abc", "", "x", "abc"},
      {"a.b.c", ".", "", "abc"},   {"%name%さん", "%name%", "太郎", "太郎さん"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringLib::StrReplace(c.s, c.find, c.repl), c.want) << c.s << " / " << c.find;
  }
}

TEST(StringLib, ComparisonsAreByteExact) {
  EXPECT_FALSE(StringLib::StrCmp("abc", "ABC"));
  EXPECT_TRUE(StringLib::StrCmp("変数", "変数"));
  // The second string is two bytes long, so a comparison that stopped at the zero byte would
  // wrongly call them equal.
  EXPECT_FALSE(StringLib::StrCmp("a", std::string("a\0", 2)));
  EXPECT_TRUE(StringLib::StrEmpty(""));
  EXPECT_FALSE(StringLib::StrEmpty(" "));
  EXPECT_TRUE(StringLib::StrExists("file@anchor", "@"));
  EXPECT_FALSE(StringLib::StrExists("name", "="));
}

// The backslash becomes a full-width yen sign, while tab and 0x7F lie outside the printable range
// and pass through.
TEST(StringLib, ZenkakuTurnsPrintableAsciiFullWidth) {
  struct Case { const char *in, *want; };
  const Case cases[] = {
      {"A/1 z", "Ａ/１ ｚ"}, {"\\", "￥"}, {"!~", "！～"}, {"かな漢字", "かな漢字"},
      {"", ""}, {"\t\x7F", "\t\x7F"}, {"x変y", "ｘ変ｙ"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringLib::StrZenkakuAll(c.in), c.want) << c.in;
  EXPECT_EQ(StringLib::StrZenkaku("ab"), "ab");  // one character only
}

// Converts only when the whole text is one digit, half or full width; "12" stays as it is.
TEST(StringLib, CJKNumberOfOneDigit) {
  struct Case { const char *in, *want; };
  const Case cases[] = {{"1", "一"}, {"１", "一"}, {"0", "〇"}, {"０", "〇"}, {"9", "九"},
                        {"５", "五"}, {"12", "12"}, {"a", "a"}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(StringLib::StrCJKNumber(c.in), c.want) << c.in;
}

TEST(StringLib, ByteSumsAndPositions) {
  // Each byte is weighted by its distance from one end, starting at 0: 0 x 97 + 1 x 98 + 2 x 99 =
  // 296. From the other end it is 2 x 97 + 1 x 98 = 292.
  EXPECT_EQ(StringLib::StrSumFromTop("abc"), 296);
  EXPECT_EQ(StringLib::StrSumFromEnd("abc"), 292);
  EXPECT_EQ(StringLib::StrSumFromTop(""), 0);
  EXPECT_EQ(StringLib::StrSumFromTop("\xFF\xFF"), 255);  // bytes count unsigned
  // 70000 bytes of 0xFF: 255 x (0 + 1 + ... + 69999) wraps past 2^32.
  const std::string longText(70000, '\xFF');
  EXPECT_EQ(StringLib::StrSumFromTop(longText), int32_t(uint32_t(255ull * 69999 * 70000 / 2)));
  // Positions count bytes from 1, so position 2 is the first of the two bytes of "é"; positions
  // outside the text give 0.
  EXPECT_EQ(StringLib::StrAscB("aé", 1), 97);
  EXPECT_EQ(StringLib::StrAscB("aé", 2), 0xC3);
  EXPECT_EQ(StringLib::StrAscB("a", 0), 0);
  EXPECT_EQ(StringLib::StrAscB("a", 2), 0);
}

// Each code letter is replaced wherever it stands, so "yyyy" gives the two-digit year four times,
// and other characters are copied. z counts the days from 1: 5 March 2007 is 31 + 28 + 5 = 64. Y
// is padded to four digits.
TEST(StringLib, FormatDateCodes) {
  const Date monday = Date::At(2007, 3, 5, 9, 4, 7);
  struct Case { Date date; const char *pattern, *want; };
  const Case cases[] = {
      {monday, "Y/m/d H:i:s(k)", "2007/03/05 09:04:07(月)"},
      {monday, "D, j M", "Mon, 5 Mar"},
      {monday, "l F f K", "Monday March 弥生 月曜日"},
      {monday, "yyyy", "07070707"},
      {monday, "Kの午後", "月曜日の午後"},
      {monday, "n/j z w G", "3/5 64 1 9"},
      {Date::At(2007, 3, 5, 15, 30), "g:i a A h", "3:30 pm PM 03"},
      {Date::At(2007, 3, 5, 9, 30), "g:i a", "9:30 am"},
      {Date::At(2007, 3, 5, 12, 0), "g:i a", "12:00 am"},
      {Date::At(2007, 3, 5, 0, 0), "g h G H", "0 00 0 00"},
      {Date::At(2007, 1, 1), "z", "1"},
      {Date::At(987, 12, 25), "Y y", "0987 87"},
      {monday, "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringLib::FormatDate(c.date, c.pattern), c.want) << c.pattern;
  }
}

// Days run from 1 for Sunday to 7 for Saturday and months from 1 to 12; numbers outside give an
// empty name.
TEST(StringLib, NamesOfDaysAndMonths) {
  EXPECT_EQ(StringLib::DayOfWeekEn(1), "Sunday");
  EXPECT_EQ(StringLib::DayOfWeekJa(7), "土");
  EXPECT_EQ(StringLib::MonthEn(12), "December");
  EXPECT_EQ(StringLib::MonthJa(10), "神無月");
  for (int outside : {0, 8, -1}) {
    EXPECT_EQ(StringLib::DayOfWeekEn(outside), "");
    EXPECT_EQ(StringLib::DayOfWeekJa(outside), "");
  }
  EXPECT_EQ(StringLib::MonthEn(13), "");
  EXPECT_EQ(StringLib::MonthJa(0), "");
}

TEST(StringLib, NumberTexts) {
  // The last two digits are the part after the point and are padded with a zero: 309 is 3 and 09.
  EXPECT_EQ(StringLib::FormatVers(309), "3.09");
  EXPECT_EQ(StringLib::FormatVers(5), "0.05");
  EXPECT_EQ(StringLib::FormatVers(1234), "12.34");
  EXPECT_EQ(StringLib::FormatVers(0), "0.00");
  EXPECT_EQ(StringLib::FormatVers(-150), "-1.50");
  EXPECT_EQ(StringLib::StrInt(-42), "-42");
  EXPECT_EQ(StringLib::StrInt(0), "0");
  EXPECT_EQ(StringLib::StrInt(2147483647), "2147483647");
}

TEST(StringLib, SplitFieldsKeepsEmptyPieces) {
  using Fields = std::vector<std::string_view>;
  struct Case { std::string_view in; Fields want; };
  // Three separators always make four pieces, even at the end of the text. The literal is split
  // before "b" because b is a hex digit and would otherwise join the \x03 escape.
  const Case cases[] = {{"", {""}},
                        {"a", {"a"}},
                        {"\x03", {"", ""}},
                        {"a\x03\x03" "b\x03", {"a", "", "b", ""}},
                        {"\xE5\xB1\xB1\x03" "x", {"\xE5\xB1\xB1", "x"}}};
  for (const Case& c : cases) EXPECT_EQ(StringLib::SplitFields(c.in, '\x03'), c.want) << c.in;
}

TEST(StringLib, TrimBlanksTakesOnlyAsciiBlanks) {
  // "　" (U+3000) is the indent of a Japanese paragraph and stays.
  struct Case { std::string_view in, both, end; };
  // Trimming stops at the first character that is not an ASCII blank, so in the last case the
  // final space goes and the U+3000 before it stays.
  const Case cases[] = {{"", "", ""},
                        {" \t\r\n\v\f", "", ""},
                        {" a b\r\n", "a b", " a b"},
                        {"\u3000x\u3000 ", "\u3000x\u3000", "\u3000x\u3000"}};
  for (const Case& c : cases) {
    EXPECT_EQ(StringLib::TrimBlanks(c.in), c.both) << c.in;
    EXPECT_EQ(StringLib::TrimBlanksEnd(c.in), c.end) << c.in;
  }
}

// Leading blanks and one sign are accepted, and reading stops at the first other character. A
// leading zero does not mean octal, and numbers too large are held at the int32_t limits. The
// lowest is written as a subtraction because 2147483648 does not fit an int.
TEST(StringLib, ValIntReadsTheLeadingNumber) {
  struct Case { const char* in; int32_t want; };
  const Case cases[] = {{"0280", 280}, {"12ab", 12}, {"  -7x", -7}, {"+5", 5}, {"abc", 0},
                        {"", 0},       {"-", 0},     {"99999999999", 2147483647},
                        {"-99999999999", -2147483647 - 1}};
  for (const Case& c : cases) EXPECT_EQ(StringLib::ValInt(c.in), c.want) << c.in;
}

TEST(ReplacableStr, ReplacesOnlyOnceAValueIsSet) {
  ReplacableStr name;
  name.Origin = "%姓%";
  // While no value is set the placeholder stays visible; once one is set, every occurrence is
  // replaced.
  EXPECT_EQ(name.GetReplaced("%姓%です"), "%姓%です");
  name.Value = "山田";
  EXPECT_EQ(name.GetReplaced("%姓%です、%姓%"), "山田です、山田");
}

}  // namespace
