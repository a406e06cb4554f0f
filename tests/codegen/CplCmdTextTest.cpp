// The message text encoder: the tokens of a displayable text and the token stream that the
// text reader receives, compared byte for byte with streams stated through the assembler
// and, for a few, with bytes worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/CplCmd.h"
#include "lib/EncodingLib.h"
#include "support/CodegenFixture.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdtexttest {

using std::string_literals::operator""s;
using asmb::Text;

const std::string kIllegalName = " には変数名に使えない文字が含まれてます";

class CplCmdTextTest : public testsupport::CodegenFixture {
 protected:
  std::vector<std::string> Tokens(std::string_view text) {
    std::vector<std::string> tokens;
    cg.gen.tTxtTokenizer(text, tokens);
    return tokens;
  }

  // The text token that tTxt wrapped into TypeCode, unwrapped and unscrambled again.
  std::string Payload() const {
    const std::string& code = cg.gen.TypeCode;
    EXPECT_EQ(code.substr(0, 5), asmb::BaseHundred(int32_t(code.size()) - 5));
    return EncodingLib::EnStr(code.substr(5));
  }
};

TEST_F(CplCmdTextTest, TokenizerSplitsAtEverySpanCharacter) {
  struct Case { std::string text; std::vector<std::string> tokens; };
  const Case cases[] = {
      {"", {}},
      {"abc", {"abc"}},
      {"100%", {"100", "%"}},
      {"Score: %!best%", {"Score: ", "%!best"}},
      {"&s=30&big&s&", {"&s=30", "big", "&s"}},
      {"&c=$col$&", {"&c=", "$col"}},
      {"&&", {"&"}},
      {"%%", {"%"}},
      {"_abc", {"abc"}},
      {"__a_b", {"_a_b"}},           // only the very first "_" is the escape
      {" a % b % ", {" a ", "% b ", " "}},  // nothing is trimmed
      // The switches are independent: "%" ends the "&" span, and the next "&" only closes.
      {"&a%b&c%", {"&a", "%b", "c"}},
      // Multi-byte characters are never special, full-width look-alikes included.
      {"あ％い%う%", {"あ％い", "%う"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << c.text;
}

TEST_F(CplCmdTextTest, TokenizerAppendsToTheList) {
  std::vector<std::string> tokens{"kept"};
  cg.gen.tTxtTokenizer("a%b%", tokens);
  EXPECT_EQ(tokens, (std::vector<std::string>{"kept", "a", "%b"}));
}

TEST_F(CplCmdTextTest, StreamsWorkedOutByHand) {
  ASSERT_EQ(cg.gen.tTxt(""), "");
  EXPECT_EQ(cg.gen.TypeCode, "\x00\x00\x00\x00\x02"s + EncodingLib::EnStr("\x88\x00"s));
  EXPECT_EQ(Payload(), "\x88\x00"s);

  // "100" as a 5-byte text token, then the local integer whose name is empty, slot 0.
  ASSERT_EQ(cg.gen.tTxt("100%"), "");
  EXPECT_EQ(Payload(), "\x88\x07\x88\x03"s "100" "\x90\x00"s);
  EXPECT_EQ(cg.local.IntKeys(), (std::vector<std::string>{""}));

  // &c=red& becomes the decimal colour word: FF0000 = 16711680, 11 bytes with "&c=".
  ASSERT_EQ(cg.gen.tTxt("&c=red&"), "");
  EXPECT_EQ(Payload(), "\x88\x0D\x88\x0B"s "&c=16711680");
}

TEST_F(CplCmdTextTest, StreamsOfTheDocumentedTexts) {
  // Slots are handed out in order of first use, so the variables get known slots.
  ASSERT_EQ(cg.local.vIndex("%first", true), 0);
  ASSERT_EQ(cg.local.vIndex("$first", true), 0);
  struct Case { std::string text; std::string inner; };
  const Case cases[] = {
      {"Score: %!best%", Text("Score: ") + asmb::GlobalInt(0)},
      {"&s=30&big&s&", Text("&s=30") + Text("big") + Text("&t")},
      {"&c&plain", Text("&d") + Text("plain")},
      {"&c=#00FF00&", Text("&c=65280")},
      {"&c=#ff&", Text("&c=255")},
      {"&c=255&", Text("&c=255")},
      {"&c=WHITE&", Text("&c=16777215")},  // the constant table ignores case
      {"&c = red = x&", Text("&c=16711680")},  // the value ends at the second "="
      {"&c=$col$&", Text("&d") + asmb::LocalText(1)},  // no substitution into a command
      {"&S=20&x", Text("&S=20") + Text("x")},
      {"&size=20&x", Text("&s=20") + Text("x")},
      {"&s= 12 &", Text("&s=12")},
      {"&r=漢字:かんじ&です", Text("&r=漢字:かんじ") + Text("です")},
      {"&t&abc", Text("&t") + Text("abc")},
      {"_abc", Text("abc")},
      {"a_b", Text("a_b")},
      {"&&", Text("&")},
      {"%first%と%second%", asmb::LocalInt(0) + Text("と") + asmb::LocalInt(1)},
      {"$first$$!g$", asmb::LocalText(0) + asmb::GlobalText(0)},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(cg.gen.tTxt(c.text), "") << c.text;
    EXPECT_EQ(cg.gen.TypeCode, asmb::Inline(c.inner)) << c.text;
  }
}

TEST_F(CplCmdTextTest, LongRunsAndHighSlotsTakeTheWideForms) {
  const std::string run(300, 'x');
  ASSERT_EQ(cg.gen.tTxt(run), "");
  EXPECT_EQ(Payload().substr(0, 6), "\x89\x2F\x01\x89\x2C\x01"s);  // 303 = 0x12F, 300 = 0x12C

  for (int i = 0; i < 200; ++i) cg.local.vIndex("%v" + std::to_string(i), true);
  ASSERT_EQ(cg.gen.tTxt("%slot200%"), "");
  EXPECT_EQ(Payload(), "\x88\x03\x91\xC8\x00"s);
}

TEST_F(CplCmdTextTest, RefusedVariableNamesReturnTheStoreError) {
  struct Case { std::string text; std::string token; };
  const Case cases[] = {
      {"%a-b%", "%a-b"}, {"$a-b$", "$a-b"}, {"x$!(c)$y", "$!(c)"}, {"%!p+q%", "%!p+q"},
  };
  for (const Case& c : cases) {
    cg.gen.TypeCode = "before";
    EXPECT_EQ(cg.gen.tTxt(c.text), c.token + kIllegalName) << c.text;
    EXPECT_EQ(cg.gen.TypeCode, "before") << c.text;
  }
  // Nothing was created for a refused name.
  EXPECT_TRUE(cg.local.IntKeys().empty());
  EXPECT_TRUE(cg.local.StrKeys().empty());
  EXPECT_TRUE(cg.global.IntKeys().empty());
  EXPECT_TRUE(cg.global.StrKeys().empty());
}

TEST(CplCmdTextNoRegistryTest, VariablesNeedTheRegistry) {
  CplCmd gen;
  EXPECT_EQ(gen.tTxt("plain &s=3&text"), "");
  EXPECT_EQ(gen.tTxt("%a%"), std::string(kNoVariantSink));
}

}  // namespace cplcmdtexttest
}  // namespace
