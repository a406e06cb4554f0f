// The statements: inline command lines, text style members, message lines, anchors and
// variable assignments, each compared record for record with the assembler's bytes; and a
// message line and an anchor run back through the machine's operand reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codegen/CplCmd.h"
#include "screen/CSStext.h"
#include "screen/TextRenderingLib.h"
#include "screen/TextSequence.h"
#include "support/CodegenFixture.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "vm/ScenarioDecoder.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdstatementstest {

using namespace asmb;
using namespace testsupport;

// The message quotes the command word without its value, so "&w=quake&" and "&w&" produce the same
// text.
const std::string kInlineSyntax = "文法エラー（インライン命令） : &w";
const std::string kNameInline = "名前欄にはインライン命令を使えません: ";
const std::string kSettingLine = "setting.txtではインライン行は使えません";
const std::string kBadAnchor = "使えない文字が存在します";

// A message text operand holding the given text alone.
std::string Line(const std::string& text) { return Txt(Text(text)); }

// The records that end a message page: keep the text, show it, wait for the voice and a
// click, and clear the page unless the line continues it.
Program& PageEnd(Program& p, bool clear) {
  // Works on the caller's Program in place and returns it, so the argument may be a chain of Rec
  // calls on a named Program. The pair 0x2112, 0x2001 is also what a "_" inside a line writes.
  p.Rec(0xA18F, Num(1)).Rec(0xA189).Rec(0x2112, Num(3)).Rec(0x2001, Num(1));
  if (clear) p.Rec(0xA181);
  return p;
}

// Text shown before an action: add it, keep it, show it.
Program& TextBefore(Program& p, const std::string& text) {
  return p.Rec(0xA180, Line(text)).Rec(0xA18F, Num(1)).Rec(0xA189);
}

struct InlineCase {
  std::string text;
  Program want;
};

// Each case on a generator of its own, so that resource numbers start at 1.
void ExpectInline(int32_t base, const std::vector<InlineCase>& cases) {
  for (const InlineCase& c : cases) {
    Codegen g;
    EXPECT_EQ(g.gen.EntryInline(base, c.text), "") << c.text;
    EXPECT_TRUE(UnitIs(g, c.want)) << c.text;
  }
}

// Text is collected until an action interrupts it. "ドアが&u=door&開いた" writes the first text with its
// two follow-up records, then 0x7102 with resource 1 and 0x7002, then the second text as a lone
// 0xA180, since nothing interrupts it. Words that are no action, such as &s or &dialog, become
// tokens of the same text operand, and an unknown word as in "&x=1&y" stays plain text without its
// closing "&".
TEST(CplCmdStatementsInlineTest, MessageBodyRecords) {
  Program door;
  TextBefore(door, "ドアが").Rec(0x7102, RawInt(1)).Rec(0x7002).Rec(0xA180, Line("開いた"));
  Program spaced;
  TextBefore(spaced, "あ").Rec(0x7102, RawInt(1)).Rec(0x7002).Rec(0xA180, Line("い"));
  Program wait;
  TextBefore(wait, "前").Rec(0x2112, Num(3)).Rec(0x2001, Num(1)).Rec(0xA180, Line("後"));
  Program twoWaits;
  TextBefore(twoWaits, "a").Rec(0x2112, Num(3)).Rec(0x2001, Num(1));
  twoWaits.Rec(0x2112, Num(3)).Rec(0x2001, Num(1)).Rec(0xA180, Line("b"));
  Program variable;
  variable.Rec(0xA180, Txt(asmb::LocalInt(0) + Text("点"))).Rec(0xA18F, Num(1)).Rec(0xA189);
  variable.Rec(0x7102, RawInt(1)).Rec(0x7002);
  ExpectInline(0xA100, {
      {"", Program()},
      {"こんにちは", Program().Rec(0xA180, Line("こんにちは"))},
      {"ドアが&u=door&開いた", door},
      {"あ &u=door& い", spaced},
      {"&v=yuki:2&おはよう", Program().Rec(0x7103, RawInt(1)).Rec(0x7003).Rec(0x7401, Num(2))
                                 .Rec(0xA180, Line("おはよう"))},
      {"<w=shake>揺れた", Program().Rec(0x9100).Rec(0xA180, Line("揺れた"))},
      {"前_後", wait},
      {"a__b", twoWaits},
      {"_", Program().Rec(0xA180, Txt(""))},  // one text token: the escape is dropped
      {"&s=30&大&s&", Program().Rec(0xA180, Txt(Text("&s=30") + Text("大") + Text("&t")))},
      {"[漢字:かんじ]です", Program().Rec(0xA180, Txt(Text("&r=漢字:かんじ") + Text("です")))},
      {"&t&abc", Program().Rec(0xA180, Txt(Text("&t") + Text("abc")))},
      {"&dialog&」です", Program().Rec(0xA180, Txt(Text("&dialog") + Text("」です")))},
      {"&x=1&y", Program().Rec(0xA180, Line("&x=1y"))},
      // The key is lower-cased for the inline command, the text encoder compares exactly.
      {"&C=red&x", Program().Rec(0xA180, Txt(Text("&C=red") + Text("x")))},
      {"%n%点&u=x&", variable},
  });
}

// Command and effect words match in either case, and blanks around word and value are dropped.
// "&v&" writes 0x7400 but "&v=&" writes 0x7013. In "&v= yuki : 4 =x&" the value ends at the second
// "=", giving the name yuki and the number 4; in "&v=:yuki.ogg:1&" the first colon belongs to the
// name and the second starts the number.
TEST(CplCmdStatementsInlineTest, ActionsOfEveryCommand) {
  ExpectInline(0xA100, {
      {"&u&", Program().Rec(0x7012)},
      {"&U=Door&", Program().Rec(0x7102, RawInt(1)).Rec(0x7002)},
      {"&v=&", Program().Rec(0x7013)},
      {"&v&", Program().Rec(0x7400)},
      {"<v:3>", Program().Rec(0x7401, Num(3))},
      {"&v=yuki&", Program().Rec(0x7103, RawInt(1)).Rec(0x7003).Rec(0x7400)},
      {"&v=:yuki.ogg:1&", Program().Rec(0x7103, RawInt(1)).Rec(0x7003).Rec(0x7401, Num(1))},
      {"&v= yuki : 4 =x&", Program().Rec(0x7103, RawInt(1)).Rec(0x7003).Rec(0x7401, Num(4))},
      {"&i=face&", Program().Rec(0xA132, RawInt(1))},
      {"&i&", Program().Rec(0xA131)},
      {"&W=FLASH&", Program().Rec(0x9110)},
      {"<w = shake>", Program().Rec(0x9100)},
  });
}

// The command selects the extension: SND for &u, Vic for &v, Img for &i. A leading colon turns it
// off, so ":yuki" stays "yuki".
TEST(CplCmdStatementsInlineTest, ResourceNamesTakeTheDefaultExtensions) {
  struct Case { std::string text; std::string path; };
  const Case cases[] = {
      {"&u=door&", "door.wav"}, {"&v=yuki:2&", "yuki.ogg"}, {"&v=:yuki.mp3:2&", "yuki.mp3"},
      {"&v=:yuki&", "yuki"},    {"&i=face&", "face.png"},
  };
  for (const Case& c : cases) {
    Codegen g;
    g.ext.SND = ".wav";
    g.ext.Vic = ".ogg";
    g.ext.Img = ".png";
    ASSERT_EQ(g.gen.EntryInline(0xA100, c.text), "") << c.text;
    EXPECT_EQ(g.arc.Name(1), c.path) << c.text;
    EXPECT_EQ(g.arc.Name(2), "") << c.text;
  }
}

// Records finished before the error stay in the unit. "&v=yuki:(2&" keeps 0x7103 and 0x7003
// because the number is compiled after them, while "前%a-b%&u=x&" keeps nothing because the text
// operand itself fails.
TEST(CplCmdStatementsInlineTest, TheFirstErrorEndsTheLine) {
  struct Case { std::string text; std::string error; Program written; };
  Program before;
  TextBefore(before, "前");
  const Case cases[] = {
      {"&w=quake&", kInlineSyntax, Program()},
      {"&w&", kInlineSyntax, Program()},
      {"前&u=a:b&後", kBadFileName, before},
      {"&i=a|b&", kBadFileName, Program()},
      {"&v=yuki:(2&", kParens, Program().Rec(0x7103, RawInt(1)).Rec(0x7003)},
      {"前%a-b%&u=x&", "%a-b には変数名に使えない文字が含まれてます", Program()},
  };
  for (const Case& c : cases) {
    Codegen g;
    EXPECT_EQ(g.gen.EntryInline(0xA100, c.text), c.error) << c.text;
    EXPECT_TRUE(UnitIs(g, c.written)) << c.text;
  }
}

// The base 0xA200 moves the text record to 0xA280. A name of blanks writes no record, whereas "_"
// writes one with empty text.
TEST(CplCmdStatementsInlineTest, SpeakerNames) {
  ExpectInline(0xA200, {
      {"太郎", Program().Rec(0xA280, Line("太郎"))},
      {"_", Program().Rec(0xA280, Txt(""))},
      {"a_b", Program().Rec(0xA280, Line("a_b"))},  // no click wait in a name
      {"[太:た]郎", Program().Rec(0xA280, Txt(Text("&r=太:た") + Text("郎")))},
      {"   ", Program()},
  });
}

// The name window has no records to keep and show text, so an action in a name could not
// run as written; it is refused with the name.
TEST(CplCmdStatementsInlineTest, ActionsInANameAreRefused) {
  const std::string names[] = {"太郎&u=door&", "&v=yuki&ゆき", "<w=shake>", "&i&", "a&u&b"};
  for (const std::string& name : names) {
    Codegen g;
    EXPECT_EQ(g.gen.EntryInline(0xA200, name), kNameInline + name) << name;
    EXPECT_TRUE(g.gen.xNotGenerated()) << name;
    // The refusal comes before the action is compiled, so not even the sound of "太郎&u=door&" has
    // been registered.
    EXPECT_EQ(g.arc.Name(1), "") << name;
  }
}

// iCont compiles the text collected so far together with the two records that keep and show it.
// Empty text succeeds without writing, which fits an action at the start of a line having no text
// records before it.
TEST(CplCmdStatementsInlineTest, ContShowsPendingText) {
  Codegen g;
  EXPECT_EQ(g.gen.iCont(0xA100, ""), "");
  EXPECT_TRUE(g.gen.xNotGenerated());
  EXPECT_EQ(g.gen.iCont(0xA100, "x%n%"), "");
  Program want;
  want.Rec(0xA180, Txt(Text("x") + asmb::LocalInt(0))).Rec(0xA18F, Num(1)).Rec(0xA189);
  EXPECT_TRUE(UnitIs(g, want));
  g.gen.xNilGenerated();
  EXPECT_EQ(g.gen.iCont(0xA100, "$a-b$"), "$a-b には変数名に使えない文字が含まれてます");
  EXPECT_TRUE(g.gen.xNotGenerated());
}

// The value lies between the first and the second "=", with blanks and tabs trimmed from its ends:
// "&u=a=b=c" gives a, "&x==y" gives nothing. Without "=" the value is empty. A colon is not split
// here, so "&r=漢字:かんじ" returns both parts.
TEST(CplCmdStatementsInlineTest, TokenValue) {
  struct Case { std::string token; std::string value; };
  const Case cases[] = {
      {"&u=door", "door"}, {"&u", ""},         {"&u=", ""},  {"&u= door =x", "door"},
      {"&u=a=b=c", "a"},   {"&x==y", ""},      {"=v", "v"},  {"&r=漢字:かんじ", "漢字:かんじ"},
      {"&s=\t5 ", "5"},
  };
  for (const Case& c : cases) EXPECT_EQ(CplCmd::iToken(c.token), c.value) << c.token;
}

// ---- text style members ----

class CplCmdStatementsCssTest : public CodegenFixture {
 protected:
  std::string Css(int32_t base, const std::string& line) {
    return cg.gen.EntryCSS(base, cg.Lex(line), line);
  }
};

// Style and text alignment take either a word or a number. A word the member does not know counts
// as 0 instead of failing, as bold and middle show. Colours become one integer with red in the
// high byte, so #000080 is 128.
TEST_F(CplCmdStatementsCssTest, OneRecordPerMember) {
  struct Case { std::string line; uint16_t op; std::string operand; };
  const Case cases[] = {
      {"mesbody.font-size=20", 0xA1C0, Num(20)},
      {"mesbody.FONT-SIZE=20", 0xA1C0, Num(20)},
      {"mesbody.font-size", 0xA1C0, Num(0)},
      {"mesbody.font-size=%fs", 0xA1C0, Expr(asmb::LocalInt(0))},
      {"mesbody.style=shadow", 0xA1C1, Num(1)},
      {"mesbody.font-style=Outline", 0xA1C1, Num(2)},
      {"mesbody.style=7", 0xA1C1, Num(7)},
      {"mesbody.style=bold", 0xA1C1, Num(0)},
      {"mesbody.color=red", 0xA1C2, Num(0xFF0000)},
      {"mesbody.shadow=#000080", 0xA1C3, Num(128)},
      {"mesbody.letter-spacing=2", 0xA1C4, Num(2)},
      {"mesbody.line-height=30", 0xA1C5, Num(30)},
      {"mesbody.text-align=center", 0xA1C6, Num(0)},
      {"mesbody.text-align=right", 0xA1C6, Num(2)},
      {"mesbody.text-align=2", 0xA1C6, Num(2)},
      {"mesbody.text-align=middle", 0xA1C6, Num(0)},
      {"mesbody.vertical-align=top", 0xA1C7, Num(1)},
      {"mesbody.vertical-align=bottom", 0xA1C7, Num(2)},
      {"mesbody.direction=1", 0xA1C8, Num(1)},
      {"mesbody.line-break=strict", 0xA1C9, Num(1)},
      {"mesbody.line-break=normal", 0xA1C9, Num(0)},
      {"mesbody.padding-left=5", 0xA1D0, Num(5)},
      {"mesbody.padding-top=6", 0xA1D1, Num(6)},
      {"mesbody.padding-right=7", 0xA1D2, Num(7)},
      {"mesbody.padding-bottom=8", 0xA1D3, Num(8)},
  };
  for (const Case& c : cases) {
    cg.gen.Block(0x1002, "", true);  // the member's record must restart the unit
    ASSERT_EQ(Css(0xA100, c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, Program().Rec(c.op, c.operand))) << c.line;
  }
}

// The opcode is the base plus the member's own offset: font-size has 0xC0, so 0x3900 gives 0x39C0.
// The word before the dot does not choose the group.
TEST_F(CplCmdStatementsCssTest, TheBaseChoosesTheGroup) {
  const std::pair<int32_t, uint16_t> bases[] = {
      {0xA200, 0xA2C0}, {0x3900, 0x39C0}, {0x8100, 0x81C0}, {0xA700, 0xA7C0}};
  for (const auto& [base, op] : bases) {
    ASSERT_EQ(Css(base, "x.font-size=12"), "");
    EXPECT_TRUE(UnitIs(cg, Program().Rec(op, Num(12)))) << base;
  }
}

// Values are given in the order top, right, bottom, left, but the records run left, top, right,
// bottom. With "=4,8" top and bottom are 4, left and right 8; with "=1,2,3" left takes the value
// of right, 2. No value means four zeros, and a fifth is ignored.
TEST_F(CplCmdStatementsCssTest, PaddingSpreadsLikeAStyleSheet) {
  struct Case { std::string attrs; int32_t left, top, right, bottom; };
  const Case cases[] = {
      {"", 0, 0, 0, 0},           {"=", 0, 0, 0, 0},          {"=4", 4, 4, 4, 4},
      {"=4,8", 8, 4, 8, 4},       {"=1,2,3", 2, 1, 2, 3},     {"=1,2,3,4", 4, 1, 2, 3},
      {"=1,2,3,4,5", 4, 1, 2, 3},
  };
  for (const Case& c : cases) {
    const std::string line = "mesbody.padding" + c.attrs;
    ASSERT_EQ(Css(0xA100, line), "") << line;
    Program want;
    want.Rec(0xA1D0, Num(c.left)).Rec(0xA1D1, Num(c.top)).Rec(0xA1D2, Num(c.right));
    want.Rec(0xA1D3, Num(c.bottom));
    EXPECT_TRUE(UnitIs(cg, want)) << line;
  }
}

// An unknown member and a failing font size leave no unit behind; padding, having four records,
// can stop halfway.
TEST_F(CplCmdStatementsCssTest, Errors) {
  EXPECT_EQ(Css(0xA100, "mesbody.font=12"), kBadMember + "mesbody.font=12");
  EXPECT_EQ(Css(0xA100, "mesbody.Padding-Leftx=1"), kBadMember + "mesbody.Padding-Leftx=1");
  EXPECT_TRUE(cg.gen.xNotGenerated());
  EXPECT_EQ(Css(0xA100, "mesbody.font-size=(12"), kParens);
  EXPECT_TRUE(cg.gen.xNotGenerated());
  // The left padding (1) is written, then the top one (abc) fails and ends the member.
  EXPECT_EQ(Css(0xA100, "mesbody.padding=abc,1"), "整数系属性に文字を含んだ項は使えません: abc");
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0xA1D0, Num(1))));
}

// ---- message lines ----

class CplCmdStatementsTxtTest : public CodegenFixture {};

// Each page opens with 0xA188, followed by the name. No bracket gives 0xA281, a name gives 0xA280
// with its text, and empty brackets give 0xA280 with empty text. A blank name gives neither
// record, so that case must not be folded into the empty one.
TEST_F(CplCmdStatementsTxtTest, PagesOfMessageLines) {
  struct Case { std::string line; Program want; };
  Program named;
  PageEnd(named.Rec(0xA188).Rec(0xA280, Line("太郎")).Rec(0xA180, Line("こんにちは")), true);
  Program kept;
  PageEnd(kept.Rec(0xA188).Rec(0xA281).Rec(0xA180, Line("こんにちは")), false);
  Program emptyName;
  PageEnd(emptyName.Rec(0xA188).Rec(0xA280, Txt("")).Rec(0xA180, Line("こんにちは")), true);
  Program blankName;
  PageEnd(blankName.Rec(0xA188).Rec(0xA180, Line("こんにちは")), true);
  Program escapeName;
  PageEnd(escapeName.Rec(0xA188).Rec(0xA280, Txt("")).Rec(0xA180, Line("x")), true);
  Program nameOnly;
  PageEnd(nameOnly.Rec(0xA188).Rec(0xA280, Line("太郎")), true);
  Program unclosed;
  // Without the closing bracket there is no name, and the opening bracket is kept as part of the
  // message.
  PageEnd(unclosed.Rec(0xA188).Rec(0xA281).Rec(0xA180, Line("【太郎こんにちは")), true);
  Program secondBracket;
  PageEnd(secondBracket.Rec(0xA188).Rec(0xA280, Line("a")).Rec(0xA180, Line("b【c】d")), true);
  Program clickWait;
  TextBefore(clickWait.Rec(0xA188).Rec(0xA281), "前").Rec(0x2112, Num(3)).Rec(0x2001, Num(1));
  PageEnd(clickWait.Rec(0xA180, Line("後")), true);
  Program onlyKeep;
  // A lone "_" is spent on keeping the page, so there is no text record between the name record
  // and the page end.
  PageEnd(onlyKeep.Rec(0xA188).Rec(0xA281), false);
  const Case cases[] = {
      {"【太郎】こんにちは", named},   {"こんにちは_", kept},
      {"【】こんにちは", emptyName},   {"【 】こんにちは", blankName},
      {"【_】x", escapeName},          {"【太郎】", nameOnly},
      {"【太郎こんにちは", unclosed},  {"【a】b【c】d", secondBracket},
      {"前_後", clickWait},            {"_", onlyKeep},
  };
  for (const Case& c : cases) {
    cg.gen.Block(0x1002, "", true);  // the line's first record must restart the unit
    ASSERT_EQ(cg.gen.EntryTxt(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, c.want)) << c.line;
  }
}

// The setting check precedes everything else, even for an empty line, so the unit of the earlier
// call survives it. Past that check the line starts a new unit, and an error leaves what was
// written so far: 0xA188 alone when the name fails, the name record and the shown text as well
// when the body fails.
TEST_F(CplCmdStatementsTxtTest, Errors) {
  cg.gen.IsSettingTxt = true;
  cg.gen.Block(0x1002, "", true);
  EXPECT_EQ(cg.gen.EntryTxt("こんにちは"), kSettingLine);
  EXPECT_EQ(cg.gen.EntryTxt(""), kSettingLine);
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0x1002)));  // nothing written, nothing dropped

  cg.gen.IsSettingTxt = false;
  EXPECT_EQ(cg.gen.EntryTxt("【太郎&u=x&】こんにちは"), kNameInline + "太郎&u=x&");
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0xA188)));
  EXPECT_EQ(cg.gen.EntryTxt("【a%(%】x"), "%( には変数名に使えない文字が含まれてます");
  EXPECT_EQ(cg.gen.EntryTxt("前&w=quake&後"), kInlineSyntax);
  Program upToError;
  TextBefore(upToError.Rec(0xA188).Rec(0xA281), "前");
  EXPECT_TRUE(UnitIs(cg, upToError));
}

// ---- anchors ----

class CplCmdStatementsAncTest : public CodegenFixture {
 protected:
  // The path is the first half of each key in the main dictionary: "@start" here becomes
  // "story/a.txt@start".
  void SetUp() override { cg.gen.CSc.Posix = "story/a.txt"; }

  // The main bank as the compile job leaves it after `n` one-record units.
  void MainBankHolds(int32_t n) {
    Program p;
    for (int32_t i = 0; i < n; ++i) p.Rec(0x1002);
    p.Into(cg.mainBank);
  }

  std::string Key(const std::string& key) { return Expr(Text(key)); }
};

// An empty statement marks the start of the file. Its key ends in "@", and the file's own
// dictionary lists it under the empty name. Both rounds get index 0, since nothing is appended to
// the main bank in between.
TEST_F(CplCmdStatementsAncTest, TheFileStartOfTheFirstFile) {
  cg.gen.CSc.Posix = "setting.txt";
  for (bool first : {true, false}) {
    ASSERT_EQ(cg.gen.EntryAnc("", first), "");
    EXPECT_TRUE(UnitIs(cg, Program().Rec(0x300F, Key("setting.txt@"))));
    EXPECT_EQ(cg.mainBank.Anc.at("setting.txt@"), 0);
    EXPECT_EQ(cg.gen.CSc.Anc.at(""), 0);
  }
}

// The index is the number of records in the main bank at the time of the call, so the anchor's
// unit has to be the next one appended, or 5 would point at another record. The unit holds the
// anchor alone although the flag is false: an anchor restarts the unit in either case.
TEST_F(CplCmdStatementsAncTest, AnAnchorLineGetsTheIndexOfItsRecord) {
  MainBankHolds(5);
  cg.gen.Block(0x1002, "", true);
  ASSERT_EQ(cg.gen.EntryAnc("@start", false), "");
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0x300F, Key("story/a.txt@start"))));
  EXPECT_EQ(cg.mainBank.Anc.at("story/a.txt@start"), 5);
  EXPECT_EQ(cg.gen.CSc.Anc.at("start"), 5);
  EXPECT_EQ(cg.mainBank.Anc.size(), 1u);
  EXPECT_EQ(cg.gen.CSc.Anc.size(), 1u);

  // The same name again: the later anchor wins in both dictionaries.
  MainBankHolds(9);
  ASSERT_EQ(cg.gen.EntryAnc("@start", false), "");
  EXPECT_EQ(cg.mainBank.Anc.at("story/a.txt@start"), 9);
  EXPECT_EQ(cg.gen.CSc.Anc.at("start"), 9);
}

// Signs that would be operators, variables or functions elsewhere are plain characters in a key.
// The record and the dictionary must hold the same key, and both are checked.
TEST_F(CplCmdStatementsAncTest, KeysAreOneTextLiteral) {
  struct Case { std::string posix; std::string statement; std::string key; };
  const Case cases[] = {
      {"story/a.txt", "@ name", "story/a.txt@ name"},  // the space is kept
      {"story/a.txt", "@name ", "story/a.txt@name "},
      {"/x.txt", "@name", "x.txt@name"},               // one leading "/" is dropped
      {"//x.txt", "@n", "/x.txt@n"},
      {"story/a.txt", "@", "story/a.txt@"},
      {"a+b.txt", "@c(1)", "a+b.txt@c(1)"},           // no operators, no parentheses
      {"$x.txt", "@%y", "$x.txt@%y"},                 // no variables
      {"*system.os", "@&rnd", "*system.os@&rnd"},     // no system functions
      {"第一章.txt", "@はじまり", "第一章.txt@はじまり"},
  };
  for (const Case& c : cases) {
    cg.gen.CSc.Posix = c.posix;
    ASSERT_EQ(cg.gen.EntryAnc(c.statement, true), "") << c.statement;
    EXPECT_TRUE(UnitIs(cg, Program().Rec(0x300F, Key(c.key)))) << c.key;
    EXPECT_EQ(cg.mainBank.Anc.count(c.key), 1u) << c.key;
  }
}

// The flag decides about a bare "@": it is refused with false, while KeysAreOneTextLiteral passes
// true and gets a key without a name. The listed characters are refused in the name, though "/" is
// accepted in the path half.
TEST_F(CplCmdStatementsAncTest, Errors) {
  EXPECT_EQ(cg.gen.EntryAnc("@", false), kEmptyAnchor);
  const std::string refused[] = {"@a:b", "@a/b", "@a@b", "@a*b", "@a?b", "@a<b", "@a>b",
                                 "@a|b", "@a,b", "@a;b", "@a\\b", "@a\"b"};
  for (const std::string& statement : refused) {
    EXPECT_EQ(cg.gen.EntryAnc(statement, true), kBadAnchor) << statement;
  }
  EXPECT_TRUE(cg.gen.xNotGenerated());
  EXPECT_TRUE(cg.mainBank.Anc.empty());
  EXPECT_TRUE(cg.gen.CSc.Anc.empty());

  // Without a main bank there is no record count to use as index, so the call fails before the
  // file's own dictionary gains an entry.
  cg.gen.MainBank = nullptr;
  EXPECT_EQ(cg.gen.EntryAnc("@a", false), "クラス初期化失敗(CplCmd.MainBank)");
  EXPECT_TRUE(cg.gen.CSc.Anc.empty());
}

// ---- variable statements ----

class CplCmdStatementsVarTest : public CodegenFixture {
 protected:
  // The three records of an assignment.
  static Program Assign(int32_t code, int32_t slot, uint16_t op, const std::string& value) {
    // First the operator code (0 for "="), then the slot, then the value under the opcode that
    // tells the store: 0x4000 and 0x4010 for local integers and texts, 0x4080 and 0x4090 for the
    // global ones.
    Program p;
    p.Rec(0x1010, RawInt(code)).Rec(0x1011, RawInt(slot)).Rec(op, value);
    return p;
  }
};

// Slots count up separately in each store and for each kind. %zero occupies integer slot 0, so %a
// gets 1 and keeps it on the second assignment, %x gets 2 and %b gets 3, while $name starts at 0
// among the texts. A missing value stands for 0 or the empty text.
TEST_F(CplCmdStatementsVarTest, AssignmentsCreateTheirVariable) {
  ASSERT_EQ(cg.local.vIndex("%zero", true), 0);
  struct Case { std::string statement; int32_t slot; uint16_t op; std::string value; };
  const Case cases[] = {
      {"%a = 1", 1, 0x4000, Num(1)},
      {"%a=2", 1, 0x4000, Num(2)},
      {"%x = 1 + 2", 2, 0x4000, Expr(asmb::Int(1) + asmb::Int(2) + asmb::Op('+'))},
      {"%!flag = 1", 0, 0x4080, Num(1)},
      {"$name = abc", 0, 0x4010, Expr(Text("abc"))},
      {"$!s = a + b", 0, 0x4090, Expr(Text("a") + Text("b") + asmb::Op('+'))},
      {"%b =", 3, 0x4000, Num(0)},
      {"$t =", 1, 0x4010, Expr(Text(""))},
  };
  for (const Case& c : cases) {
    cg.gen.Block(0x1002, "", true);
    ASSERT_EQ(cg.gen.EntryVar(c.statement), "") << c.statement;
    EXPECT_TRUE(UnitIs(cg, Assign(0, c.slot, c.op, c.value))) << c.statement;
  }
  EXPECT_EQ(cg.local.IntKeys(), (std::vector<std::string>{"zero", "a", "x", "b"}));
  EXPECT_EQ(cg.local.StrKeys(), (std::vector<std::string>{"name", "t"}));
  EXPECT_EQ(cg.global.IntKeys(), (std::vector<std::string>{"!flag"}));
  EXPECT_EQ(cg.global.StrKeys(), (std::vector<std::string>{"!s"}));
}

// These operators need a variable that already exists, hence the two vIndex calls. The codes run
// from 1 for "+" to 7 for "%"; in "%n % 3" the first "%" opens the name and the second, behind the
// blank, is the operator.
TEST_F(CplCmdStatementsVarTest, EveryOperatorOfAnIntegerAndTheAppendOfAText) {
  ASSERT_EQ(cg.local.vIndex("%n", true), 0);
  ASSERT_EQ(cg.local.vIndex("$s", true), 0);
  struct Case { std::string statement; int32_t code; uint16_t op; std::string value; };
  const Case cases[] = {
      {"%n + 1", 1, 0x4000, Num(1)}, {"%n - 2", 2, 0x4000, Num(2)},
      {"%n * 3", 3, 0x4000, Num(3)}, {"%n / 4", 4, 0x4000, Num(4)},
      {"%n ^ 5", 5, 0x4000, Num(5)}, {"%n \\ 6", 6, 0x4000, Num(6)},
      {"%n % 3", 7, 0x4000, Num(3)}, {"$s + abc", 1, 0x4010, Expr(Text("abc"))},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(cg.gen.EntryVar(c.statement), "") << c.statement;
    EXPECT_TRUE(UnitIs(cg, Assign(c.code, 0, c.op, c.value))) << c.statement;
  }
}

// The order of the checks shows in the messages: "%!a" and "$a" have no operator at all, yet they
// report the operators their kind allows, while "%a" and "%" report a missing operator.
TEST_F(CplCmdStatementsVarTest, RefusedStatementsWriteNothing) {
  struct Case { std::string statement; std::string error; };
  const Case cases[] = {
      {"%!flag + 1", "グローバル変数に=以外の演算子は使えません:%!flag + 1"},
      {"$!s + x", "グローバル変数に=以外の演算子は使えません:$!s + x"},
      {"%!a", "グローバル変数に=以外の演算子は使えません:%!a"},
      {"$name - x", "文字型変数には=+以外の演算子は使えません:$name - x"},
      {"$a", "文字型変数には=+以外の演算子は使えません:$a"},
      {"%a", "演算子がありません:%a"},
      {"%名前", "演算子がありません:%名前"},
      {"%", "演算子がありません:%"},
      {"%a(1) = 3", "%a(1) には変数名に使えない文字が含まれてます"},
      {"$!b) = 3", "$!b) には変数名に使えない文字が含まれてます"},
      // Only "=" brings a variable into being.
      {"%a + 1", "変数 %a は定義されていません"},
      {"% = 3", "変数名がありません:% = 3"},
      {"%= 5", "変数名がありません:%= 5"},
      {"$! = x", "変数名がありません:$! = x"},
      {"$t + x", "変数 $t は定義されていません"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cg.gen.EntryVar(c.statement), c.error) << c.statement;
    EXPECT_TRUE(cg.gen.xNotGenerated()) << c.statement;
  }
  EXPECT_TRUE(cg.local.IntKeys().empty());
  EXPECT_TRUE(cg.global.StrKeys().empty());
}

// The variable is created and the operator and slot records are written before the value is
// compiled, so all three outlive the error. The second statement therefore finds z in slot 0 and
// may add to it.
TEST_F(CplCmdStatementsVarTest, AFailingValueKeepsTheFirstTwoRecordsAndTheVariable) {
  EXPECT_EQ(cg.gen.EntryVar("%z = (1"), kParens);
  Program loaders;
  loaders.Rec(0x1010, RawInt(0)).Rec(0x1011, RawInt(0));
  EXPECT_TRUE(UnitIs(cg, loaders));
  EXPECT_EQ(cg.local.IntKeys(), (std::vector<std::string>{"z"}));

  // "+=" splits at "+": the value "= 1" goes to the integer encoder as written, which
  // drops the blank and meets the word "=1".
  EXPECT_EQ(cg.gen.EntryVar("%z += 1"), "整数系属性に文字を含んだ項は使えません: =1");
  Program add;
  add.Rec(0x1010, RawInt(1)).Rec(0x1011, RawInt(0));
  EXPECT_TRUE(UnitIs(cg, add));
}

// ---- back through the machine ----

class CplCmdStatementsRoundTrip : public testsupport::GameFixture {
 protected:
  // The base fixture is set up first because its vm is used right after. The generator enters its
  // anchors in the vm's own bank, and the style must be initialised before the sequence is built
  // from it.
  void SetUp() override {
    GameFixture::SetUp();
    gen.Variants = &sink;
    gen.Arc = &arc;
    gen.MainBank = &vm.SNA.sMain();
    TextRenderingLib::CSSInitialize(style);
    seq = TextRenderingLib::TSeqNew(style, "IPAGothic");
  }

  // Appends the generated unit to the main bank, as the compile job does after a line.
  void Append() {
    // The unit's offsets count from its own start, so they are raised by the size of the data
    // already in the bank: with 40 bytes there, offset 0 becomes 40. This has to happen before the
    // data grows, or the size would include the unit itself.
    ScenBank& bank = vm.SNA.sMain();
    gen.xAddDatasizeToIdx(int64_t(bank.Dat.Size()));
    bank.Dat = MemoryBlock::FromBytes(std::string(bank.Dat.Bytes()) + std::string(gen.sDat.Bytes()));
    bank.Idx = MemoryBlock::FromBytes(std::string(bank.Idx.Bytes()) + std::string(gen.sTbl.Bytes()));
  }

  // The characters that instruction i's message text adds to the sequence.
  std::string Shown(int32_t i) {
    seq.Char.clear();
    vm.tLine = i;
    vm.Dec.Txt(vm.SNA.sMain(), &seq, style);
    std::string text;
    for (const StyledChar& c : seq.Char) text += c.Text;
    return text;
  }

  // Compiler and machine share the same variable stores, so a slot number written into a record
  // leads the decoder to the same variable.
  VarStoreSink sink{vm.cV, vm.gV};
  ArcVkd arc;
  CplCmd gen;
  CSStext style;
  TextSequence seq;
};

TEST_F(CplCmdStatementsRoundTrip, AMessageLineAndAnAnchorReadBackAsWritten) {
  gen.CSc.Posix = "a+b.txt";
  ASSERT_EQ(gen.EntryAnc("", true), "");
  Append();
  ASSERT_EQ(gen.EntryTxt("【太郎】値は%n%点[漢字:かんじ]&c=red&赤&c&です"), "");
  Append();
  ASSERT_EQ(gen.EntryAnc("@ c(1)+$d", false), "");
  // Taken before Append, the count is the index that the anchor record is about to receive.
  const int32_t anchor = vm.SNA.sMain().Count();
  Append();

  const int32_t slot = vm.cV.vIndex("%n", false);
  ASSERT_GE(slot, 0);
  vm.cV.vInt[size_t(slot)] = 42;

  // Records: anchor, save point, name, body, ...
  EXPECT_EQ(Shown(2), "太郎");
  EXPECT_EQ(Shown(3), "値は４２点漢字赤です");
  // The ten are 値, は, ４, ２, 点, 漢, 字, 赤, で, す. So 5 is 漢, which carries the reading, 7 is the red
  // one, and 8 is back to the style's colour after "&c&".
  ASSERT_EQ(seq.Char.size(), 10u);
  EXPECT_EQ(seq.Char[5].RbStr, "かんじ");
  EXPECT_EQ(seq.Char[7].tColor, (platform::Color{255, 0, 0}));
  EXPECT_EQ(seq.Char[8].tColor, style.fColor);

  vm.tLine = 0;
  EXPECT_EQ(vm.Dec.Anc(vm.SNA.sMain()), "a+b.txt@");
  vm.tLine = anchor;
  EXPECT_EQ(vm.Dec.Anc(vm.SNA.sMain()), "a+b.txt@ c(1)+$d");
  EXPECT_EQ(vm.SNA.sMain().Anc.at("a+b.txt@ c(1)+$d"), anchor);
}

// Each word the text reader knows, written in a message line with text after it: what the
// line compiles to, and what the machine then adds to the page. The text after a word always
// shows; a word the reader does not know is shown as written.
TEST_F(CplCmdStatementsRoundTrip, TextAfterEveryWordShows) {
  const platform::Color red{255, 0, 0};
  // lastColour and lastSize describe the last character shown, which tells whether a word's effect
  // has ended by then. A named colour is written as a number: red is 0xFF0000, or 16711680.
  const struct {
    std::string text;
    std::string stream;  // the message text operand's token stream
    std::string shown;
    platform::Color lastColour;
    int32_t lastSize;
  } cases[] = {
      {"&c=red&赤", Text("&c=16711680") + Text("赤"), "赤", red, 24},
      {"&c=red&赤&d&白", Text("&c=16711680") + Text("赤") + Text("&d") + Text("白"), "赤白",
       style.fColor, 24},
      {"&c=red&赤&dialog&白", Text("&c=16711680") + Text("赤") + Text("&dialog") + Text("白"),
       "赤白", style.fColor, 24},
      {"あなたの名前は「&dialog&」です。",
       Text("あなたの名前は「") + Text("&dialog") + Text("」です。"), "あなたの名前は「」です。",
       style.fColor, 24},
      {"&s=30&大", Text("&s=30") + Text("大"), "大", style.fColor, 30},
      {"&s=30&大&t&小", Text("&s=30") + Text("大") + Text("&t") + Text("小"), "大小",
       style.fColor, 24},
      {"[漢字:かんじ]です", Text("&r=漢字:かんじ") + Text("です"), "漢字です", style.fColor, 24},
      {"&name&さん", Text("&nameさん"), "＆ｎａｍｅさん", style.fColor, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Codegen alone;
    ASSERT_EQ(alone.gen.EntryInline(0xA100, c.text), "");
    EXPECT_TRUE(UnitIs(alone, Program().Rec(0xA180, Txt(c.stream))));

    // Starting from an empty bank keeps the body at instruction 2 in every round.
    vm.SNA.sMain().Clear();
    ASSERT_EQ(gen.EntryTxt(c.text), "");
    Append();
    // Colour and size live on in the sequence from one message to the next, so a case that ends in
    // red could tint the following one.
    seq.TmpColor = style.fColor;
    seq.TmpSize = style.fSize;
    // Records: save point, no name, body, ...
    EXPECT_EQ(Shown(2), c.shown);
    ASSERT_FALSE(seq.Char.empty());
    EXPECT_EQ(seq.Char.back().tColor, c.lastColour);
    EXPECT_EQ(seq.Char.back().TextSize, c.lastSize);
  }
}

}  // namespace cplcmdstatementstest
}  // namespace
