#include "compiler/LexerInline.h"

#include <gtest/gtest.h>

namespace {
// Its own names, apart from the other files of a unity build.
namespace lexerinlinetest {

using Tokens = std::vector<std::string>;

struct Case {
  const char* line;
  Tokens want;
};

void ExpectTokens(const Case* begin, const Case* end) {
  LexerInline lx;
  for (const Case* c = begin; c != end; ++c) {
    lx.Main(c->line);
    EXPECT_EQ(lx.Tok, c->want) << c->line;
  }
}

TEST(LexerInline, CommandsRubyAndMarks) {
  const Case cases[] = {
      {"こんにちは&wait=100&世界", {"こんにちは", "&wait=100", "世界"}},
      {"A &c=red& B", {"A", "&c=red", "B"}},
      {"&size=20&大きい&size=&", {"&size=20", "大きい", "&size="}},
      {"漢字[かんじ]です", {"漢字", "&r=かんじ", "です"}},
      {"<$name>さん", {"&$name", "さん"}},
      {"<c=#FF0000>赤<c=>", {"&c=#FF0000", "赤", "&c="}},
      {"a_b", {"a", "_", "b"}},
      {"__", {"_", "_"}},
      {"&a&_&b&", {"&a", "_", "&b"}},
      {"&wait", {"&wait"}},  // an unclosed command still gives its token
      {"[かな", {"&r=かな"}},
      {"&&", {"&"}},
  };
  ExpectTokens(std::begin(cases), std::end(cases));
}

TEST(LexerInline, BracketsInsideOtherBrackets) {
  const Case cases[] = {
      {"&wait_1&", {"&wait_1"}},    // "_" is text inside a command
      {"[る_び]", {"&r=る_び"}},     // and inside ruby
      {"[a&b]", {"&r=a&b"}},        // "&" is text inside ruby
      {"<a&b>", {"&a&b"}},          // and inside angle brackets
      {"a<b&c>d", {"a", "&b&c", "d"}},
      // "[" inside a command ends it; the command flag stays set, so the rest up to the
      // closing "&" is plain text.
      {"&cmd[ruby]rest&", {"&cmd", "&r=ruby", "rest"}},
      // "<" acts in every state and leaves the command flag as it was.
      {"&a<b>c&", {"&a", "&b", "c"}},
      {"[a<b>c]", {"&r=a", "&b", "c"}},
      {"x > y", {"x", "y"}},        // a lone ">" is dropped and splits the text
      {"a]b", {"a]b"}},             // "]" outside ruby is text
  };
  ExpectTokens(std::begin(cases), std::end(cases));
}

TEST(LexerInline, TrimsAsciiBlanksOnlyAndTreatsFullWidthAsText) {
  const Case cases[] = {
      {"Hello  world  ", {"Hello  world"}},
      {"\tA\t& wait &\r", {"A", "& wait"}},
      {"[ かな ]", {"&r= かな"}},  // the token is trimmed at its ends only
      {"　字下げ", {"　字下げ"}},   // a full-width indent belongs to the text
      {"＜全角＞［かっこ］＆＿", {"＜全角＞［かっこ］＆＿"}},
      {"", {}},
      {"  \t ", {}},
      {"< >[ ]& &", {"&", "&r=", "&"}},  // empty brackets leave their bare prefixes
  };
  ExpectTokens(std::begin(cases), std::end(cases));
}

TEST(LexerInline, EachLineReplacesTheLastTokens) {
  LexerInline lx;
  lx.Main("a&b&c");
  lx.Main("d");
  EXPECT_EQ(lx.Tok, Tokens{"d"});
  lx.ApdTok("  e \t");
  lx.ApdTok("   ");
  EXPECT_EQ(lx.Tok, (Tokens{"d", "e"}));
  lx.Main("");
  EXPECT_TRUE(lx.Tok.empty());
}

}  // namespace lexerinlinetest
}  // namespace
