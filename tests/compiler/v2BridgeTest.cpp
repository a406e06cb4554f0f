/*
 * Pins down how the text helpers cut and fold scenario text, with tables of inputs and expected
 * strings. The two cutting functions treat a separator of several bytes differently: CplNthField
 * cuts at its first byte, while CplSplit matches it whole.
 */
#include "compiler/v2Bridge.h"

#include "lib/StringLib.h"
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {
// Its own names, apart from the other files of a unity build.
namespace v2bridgetest {

// `n` counts fields from 1; with a separator present, 0, negative numbers and numbers past the
// last field give an empty text.
struct FieldCase { const char *text, *separator; int64_t n; const char* want; };

// Empty fields count: in a,,b the second is empty and b is the third. Blanks round a field stay.
TEST(v2Bridge, CplNthFieldCutsAtTheSeparatorByte) {
  const FieldCase cases[] = {
      {"a,b,c", ",", 1, "a"},    {"a,b,c", ",", 2, "b"},     {"a,b,c", ",", 3, "c"},
      {"a,b,c", ",", 4, ""},     {"a,b,c", ",", 0, ""},      {"a,b,c", ",", -1, ""},
      {",a", ",", 1, ""},        {",a", ",", 2, "a"},        {"a,,b", ",", 2, ""},
      {"a,,b", ",", 3, "b"},     {"a,b,", ",", 3, ""},       {"a,b,", ",", 4, ""},
      {"x=1", "=", 2, "1"},      {"x", "=", 1, "x"},         {"x", "=", 2, ""},
      {"k=v=w", "=", 2, "v"},    {"a, b ,c", ",", 2, " b "}, {"名前,値", ",", 2, "値"},
      {"名前,値", ",", 1, "名前"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(v2Bridge::CplNthField(c.text, c.separator, c.n), c.want)
        << c.text << " / " << c.separator << " / " << c.n;
  }
}

// Only the first byte of the separator separates, and bytes of multi-byte characters never
// match, so a full-width separator leaves the text whole.
TEST(v2Bridge, CplNthFieldSeparatesByOneAsciiByteOnly) {
  const FieldCase cases[] = {
      {"a=b>c", "=>", 2, "b>c"},       {"a=>b", "=>", 2, ">b"},
      {"あ，い,う", ",", 2, "う"},     {"あ，い,う", ",", 1, "あ，い"},
      {"あ、い", "、", 1, "あ、い"},   {"あ、い", "、", 2, ""},
      {"a，b", "，", 1, "a，b"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(v2Bridge::CplNthField(c.text, c.separator, c.n), c.want)
        << c.text << " / " << c.separator << " / " << c.n;
  }
}

// An empty separator gives the whole text for every number tried, even 0 and -1, which give
// nothing when there is a separator to cut at.
TEST(v2Bridge, CplNthFieldOfEmptyTextOrSeparatorIsTheText) {
  for (int64_t n : {int64_t(-1), int64_t(0), int64_t(1), int64_t(2), int64_t(9),
                    std::numeric_limits<int64_t>::max()}) {
    EXPECT_EQ(v2Bridge::CplNthField("a,b", "", n), "a,b") << n;
    EXPECT_EQ(v2Bridge::CplNthField("", ",", n), "") << n;
  }
  EXPECT_EQ(v2Bridge::CplNthField("a,b", ",", std::numeric_limits<int64_t>::max()), "");
}

struct SplitCase { const char *text, *separator; const char *before, *after; };

// The whole separator must match here, so :: does not cut a:b, and a full-width colon can
// separate. Only the first match cuts: a:b:c leaves b:c as part 2. Without a match, all the text
// is part 1.
TEST(v2Bridge, CplSplitAtTheFirstSeparator) {
  const SplitCase cases[] = {
      {"a.png:load", ":", "a.png", "load"},  {"a.png", ":", "a.png", ""},
      {"a:b:c", ":", "a", "b:c"},            {":x", ":", "", "x"},
      {"x:", ":", "x", ""},                  {"a::b", "::", "a", "b"},
      {"a:b", "::", "a:b", ""},              {"画像：ロード", "：", "画像", "ロード"},
      {"画像：ロード", ":", "画像：ロード", ""}, {"", ":", "", ""},
      {"a:b", "", "a:b", ""},                {"a.png : load", ":", "a.png ", " load"},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(v2Bridge::CplSplit(c.text, c.separator, 1), c.before) << c.text;
    EXPECT_EQ(v2Bridge::CplSplit(c.text, c.separator, 2), c.after) << c.text;
    EXPECT_EQ(v2Bridge::CplSplit(c.text, c.separator, 0), "") << c.text;
    EXPECT_EQ(v2Bridge::CplSplit(c.text, c.separator, 3), "") << c.text;
  }
}

// The characters beside the ASCII letters test the range: in Z@[`az only the Z changes. The
// ideographic space is not a blank, and É keeps its case.
TEST(v2Bridge, TrimAndWordFoldOnlyAsciiBlanksAndLetters) {
  struct Case { const char *in, *trimmed, *word; };
  const Case cases[] = {
      {"  LaYeR\t", "LaYeR", "layer"},   {" \t\r\n\v\f", "", ""},
      {"", "", ""},                      {"\u3000A\u3000", "\u3000A\u3000", "\u3000a\u3000"},
      {"ＬＡＹＥＲ", "ＬＡＹＥＲ", "ＬＡＹＥＲ"}, {" Émile ", "Émile", "Émile"},
      {"A b", "A b", "a b"},             {"Z@[`az", "Z@[`az", "z@[`az"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringLib::TrimBlanks(c.in), c.trimmed) << c.in;
    EXPECT_EQ(v2Bridge::Word(c.in), c.word) << c.in;
  }
}

}  // namespace v2bridgetest
}  // namespace
