/*
 * Drives the line compiler at two levels. The first fixture feeds single statements and compares
 * the records they add to the main bank; the second writes a whole file, compiles it as a job and
 * compares the error text and the bank. Together they fix how a line is split and continued, how
 * statements are told apart, and how an error is tied to its line while the rest of the file still
 * compiles. The file tests also cover anchors, the special rules of setting.txt and the state that
 * must be dropped between files.
 */
#include "compiler/CompileLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "compiler/CplFile.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace compilelinetest {

using driver::Concat;
using driver::OpcodeOf;
using driver::Rec;

const std::string kParens = "数式の括弧の数が合いません";

class CompileLineTest : public driver::GameFolderFixture {};

// What each kind of statement adds to the main bank.
TEST_F(CompileLineTest, StatementsAreToldApartByTheirFirstCharacter) {
  struct Case {
    std::string statement;
    std::vector<uint16_t> ops;
  };
  // Both assignments begin with 0x1010 and 0x1011 and differ in their last record. The condition
  // begins with the same two, then 0x4100 and 0x4101 enclose the record of its action. A comment,
  // a lone underscore and an empty statement add nothing.
  const Case cases[] = {
      {"@top", {0x300F}},
      {"*jmp = next.txt", {0x3000}},
      {"&jmp = next.txt", {0x3000}},
      {"%count = %count + 1", {0x1010, 0x1011, 0x4000}},
      {"$name = 太郎", {0x1010, 0x1011, 0x4010}},
      {"?%count > 3 : *jmp = next.txt", {0x1010, 0x1011, 0x4100, 0x3000, 0x4101}},
      {"# a note", {}},
      {"_", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    // Without this the records of earlier cases would still be in the bank and be compared as
    // well.
    EmptyBank();
    ASSERT_EQ(Statement(c.statement), "") << c.statement;
    EXPECT_EQ(driver::OpcodesOf(Bank()), c.ops) << c.statement;
  }
}

TEST_F(CompileLineTest, MessageTextIsEveryOtherStatementAndWhatFollowsAnUnderscore) {
  struct Case {
    std::string statement;
    std::string text;
  };
  // The underscore itself is dropped and keeps a following # or @ from being read as a comment or
  // an anchor. In the last case the ? is not the first character, so the statement is text and no
  // condition.
  const Case cases[] = {
      {"こんにちは", "こんにちは"},
      {"_#1 is the first", "#1 is the first"},
      {"_@home", "@home"},
      {"。?", "。?"},
  };
  for (const Case& c : cases) {
    EmptyBank();
    ASSERT_EQ(Statement(c.statement), "") << c.statement;
    EXPECT_EQ(Bank(), Message(c.text)) << c.statement;
  }
}

TEST_F(CompileLineTest, AFailingStatementAddsNothingAndTheNextFollowsDirectly) {
  EmptyBank();
  ASSERT_EQ(Statement("%a = 1"), "");
  // The records are written only once the statement has succeeded, so the bank holds no
  // half-written part of %b between its neighbours.
  EXPECT_EQ(Statement("%b = (1"), kParens);
  ASSERT_EQ(Statement("%c = 3"), "");
  EXPECT_EQ(Bank(), Concat(Assignment("%a = 1"), Assignment("%c = 3")));
  // What the statement did before it failed stays: its variable was made.
  EXPECT_EQ(vm.cV.IntKeys(), (std::vector<std::string>{"a", "b", "c"}));
}

// The bank as a one-file job leaves it, after writing the file.
class CompileLineFileTest : public driver::GameFolderFixture {
 protected:
  // Returns the job's error text, which is empty when every line compiled.
  std::string Compile(std::string_view text) {
    Write("f.txt", text);
    return CompileOne("f.txt");
  }
};

TEST_F(CompileLineFileTest, ErrorEntriesNameTheLineCountingTheTagLineAsLineOne) {
  const std::string text =
      "VlkrUTF8\n"          // 1
      "# a comment\n"       // 2
      "\n"                  // 3
      "%a = (1\n"           // 4
      "%b = 2; %c = (2\n"   // 5
      "%d = (1 .\n"         // 6: continued ...
      "# between\n"         // 7
      "+ 2\n"               // 8: ... here, without a separator
      "*ab\n"               // 9
      "%e = 5\n";           // 10
  const std::string result = Compile(text);
  EXPECT_EQ(result,
            "[4行目] " + kParens + "\n%a = (1\n\n"
            "[5行目] " + kParens + "\n%b = 2; %c = (2\n\n"
            "[6行目] " + kParens + "\n%d = (1+ 2\n\n"
            "[9行目] 文法エラー (インライン行の疑い)ab\n*ab\n\n");
  // Every line was compiled: the good statements are in the bank after the file start.
  EXPECT_EQ(Bank(), Concat(Concat({Bank().front()}, Assignment("%b = 2")), Assignment("%e = 5")));
  // The same text also goes out as the job's last event, after the word Error.
  EXPECT_EQ(events.lines.back(), "Error " + result);
}

// A parenthesis in an author's text, or an operator without its operands, used to compile and
// cut the value short at run time ("(仮) 夕暮れ" titled the window "仮", "1+" gave 1), and a
// text times anything gave "": each is refused with its line, while the same texts written as
// the manual teaches, a blank before a system value and a sign before a variable compile.
TEST_F(CompileLineFileTest, ExpressionsThatWouldLeaveTextUnreadAreRefusedWithTheirLine) {
  const std::string kText =
      "文字列の項の間に演算子がありません（括弧を文字として書くには全角の（）を使います）: ";
  const std::string kOperand = "数式に項が足りません: ";
  const std::string kJoin = "文字列の式に使える演算子は + だけです: ";
  const std::string text =
      "VlkrUTF8\n"                                       // 1
      "*game.title = (仮) 夕暮れ\n"                      // 2
      "*game.copyright = (c) 2026 Rights Holder\n"       // 3
      "$s = a (b) c\n"                                   // 4
      "$u = (1 + 2) abc\n"                               // 5
      "%n = +\n"                                         // 6
      "%m = 1+\n"                                        // 7
      "*player.defaultlastname = 山田 (仮)\n"            // 8
      "?%m = (1) 2 : %n = 1\n"                           // 9
      "*game.title = （仮） 夕暮れ\n"                    // 10
      "*game.copyright = (c) + 2026 Rights Holder\n"     // 11
      "$t = (a + b) + c\n"                               // 12
      "%k = (1 + 2) * -3\n"                              // 13
      "$s = 星*3\n"                                      // 14
      "$s = (a) * (b)\n"                                 // 15
      "$s = 名前 + *player.lastname\n"                   // 16
      "%x = 10 - -%a; %y = - %!g\n"                      // 17
      "$s = 今年は+*system.year+年\n";                   // 18
  EXPECT_EQ(Compile(text),
            "[2行目] " + kText + "夕暮れ\n*game.title = (仮) 夕暮れ\n\n"
            "[3行目] " + kText + "2026 Rights Holder\n*game.copyright = (c) 2026 Rights Holder\n\n"
            "[4行目] " + kText + "(\n$s = a (b) c\n\n"
            "[5行目] " + kText + "abc\n$u = (1 + 2) abc\n\n"
            "[6行目] " + kOperand + "+\n%n = +\n\n"
            "[7行目] " + kOperand + "+\n%m = 1+\n\n"
            "[8行目] " + kText + "(\n*player.defaultlastname = 山田 (仮)\n\n"
            "[9行目] 数式の項の間に演算子がありません: 2\n?%m = (1) 2 : %n = 1\n\n"
            "[14行目] " + kJoin + "*\n$s = 星*3\n\n"
            "[15行目] " + kJoin + "*\n$s = (a) * (b)\n\n");
}

TEST_F(CompileLineFileTest, StatementsOnOneLineCompileAsOnSeparateLines) {
  // The semicolon at the end of the line leaves an empty statement, which adds no record, so both
  // files give the same bytes.
  ASSERT_EQ(Compile("VlkrUTF8\n%a = 1; Hello; $s = x;\n"), "");
  // Copied into strings because the second Compile writes to the same bank.
  const std::string joinedDat(MainBank().Dat.Bytes());
  const std::string joinedIdx(MainBank().Idx.Bytes());
  ASSERT_EQ(Compile("VlkrUTF8\n%a = 1\nHello\n$s = x\n"), "");
  EXPECT_EQ(MainBank().Dat.Bytes(), joinedDat);
  EXPECT_EQ(MainBank().Idx.Bytes(), joinedIdx);
}

TEST_F(CompileLineFileTest, ASemicolonSplitsMessageTextAndMayStartAComment) {
  ASSERT_EQ(Compile("VlkrUTF8\nHello; world\n%a = 1; # not code (\n"), "");
  const std::vector<std::string> bank = Bank();
  // The first record is the anchor each file starts with, so it is skipped before the statements
  // are compared.
  EXPECT_EQ(std::vector<std::string>(bank.begin() + 1, bank.end()),
            Concat(Concat(Message("Hello"), Message("world")), Assignment("%a = 1")));
}

TEST_F(CompileLineFileTest, AFullStopContinuesALineButTheJapaneseOneDoesNot) {
  // The blank before the stop goes too and the comment line is passed over, which gives Helloworld
  // as one message.
  ASSERT_EQ(Compile("VlkrUTF8\nHello .\n# note\nworld\nおわり。\n"), "");
  const std::vector<std::string> bank = Bank();
  EXPECT_EQ(std::vector<std::string>(bank.begin() + 1, bank.end()),
            Concat(Message("Helloworld"), Message("おわり。")));
}

TEST_F(CompileLineFileTest, TheFileStartsWithItsAnchorAndALaterAnchorOfOneNameWins) {
  ASSERT_EQ(Compile("VlkrUTF8\n@a\n%x = 1\n@a\n%y = 1\n"), "");
  const std::vector<uint16_t> ops = driver::OpcodesOf(Bank());
  // Counted from 0, the file's own anchor is record 0, the first @a is 1, the assignment to %x
  // takes 2 to 4, and the second @a is 5.
  EXPECT_EQ(ops, (std::vector<uint16_t>{0x300F, 0x300F, 0x1010, 0x1011, 0x4000, 0x300F, 0x1010,
                                        0x1011, 0x4000}));
  // The bank's keys carry the file name before the @, so equal anchor names in different files
  // stay apart. The generator's table for the current file uses the bare name, with an empty one
  // for the file start.
  EXPECT_EQ(MainBank().Anc.at("f.txt@"), 0);
  EXPECT_EQ(MainBank().Anc.at("f.txt@a"), 5);
  EXPECT_EQ(MainBank().Anc.size(), 2u);
  EXPECT_EQ(Gen().CSc.Anc.at("a"), 5);
  EXPECT_EQ(Gen().CSc.Anc.at(""), 0);
  EXPECT_EQ(Gen().CSc.Posix, "f.txt");
}

TEST_F(CompileLineFileTest, SettingTxtRefusesMessagesAndReportsItsEndLineAsLineZero) {
  Write("setting.txt", "VlkrUTF8\n*window.size = 640, 480\nHello\n");
  EXPECT_EQ(CompileOne("setting.txt"),
            "[3行目] setting.txtではインライン行は使えません\nHello\n\n"
            "[0行目] 以下の必須項目がありません\n*Define.StartScenario\n*Menu.TitleScenario\n"
            "*Game.Author\n*Game.Title\n*Game.ID\n*Game.Version\n\n"
            // The compiler's own end line is quoted by the name of its file.
            "setting.txt\n\n");
}

TEST_F(CompileLineFileTest, ChoicesDefinedButNotShownDoNotCarryIntoTheNextFile) {
  ASSERT_EQ(Compile("VlkrUTF8\n*selectline.set = a : %a = 1\n"), "");
  // The choice was defined but no draw followed, so it is still buffered when the file ends.
  EXPECT_EQ(Gen().ButBuf.size(), 1u);
  const TextFile empty;
  CplFile next(*dev.Cpl, MainBank(), empty, events);
  // Begin is what clears the buffers: the new file is empty, so no statement of its own could have
  // done it.
  ASSERT_EQ(next.Begin(), "");
  EXPECT_TRUE(Gen().ButBuf.empty());
  EXPECT_TRUE(Gen().ButTbl.empty());
}

}  // namespace compilelinetest
}  // namespace
