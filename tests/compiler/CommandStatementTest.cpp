#include "compiler/CommandStatement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DriverFixture.h"
#include "files/MemoryMgr.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace commandstatementtest {

using driver::OpcodeOf;
using driver::Rec;

class CommandStatementTest : public driver::DriverFixture {
 protected:
  std::string Command(std::string_view statement) {
    Gen().xNilGenerated();
    return CommandStatement(*dev.Cpl).Compile(statement);
  }
  uint16_t FirstOpcode() {
    const std::vector<std::string> unit = Unit();
    return unit.empty() ? 0 : OpcodeOf(unit.front());
  }
  void SetEverythingRequired() {
    Gen().SettingWindowSize = true;
    ram.FILE->Start = "start.txt";
    ram.FILE->Title = "title.txt";
    ram.GLBL->Author = "a";
    ram.GLBL->Title = "t";
    ram.GLBL->Pwd = "id";
    ram.GLBL->Vers = {1, 0, 0, 0};
  }
};

// One statement of every command class (and of the forms without a class of their own)
// reaches the generator that writes that class's records.
TEST_F(CommandStatementTest, EachStatementReachesTheGeneratorOfItsClass) {
  struct Case {
    std::string statement;
    uint16_t first;
  };
  const Case cases[] = {
      {"ly.no = 3", 0x8000},
      {"LY.NO = 3", 0x8000},  // words are compared lower-cased
      {"draw=3", 0x9001},
      {"bgm.play", 0x7000},
      {"se.play", 0x7001},
      {"snd.play", 0x7002},
      {"ls.clear = all", 0x9801},
      {"anim.play = on", 0x831F},
      {"scroll.play = on", 0x832F},
      {"shake", 0x9100},
      {"flash", 0x9110},
      {"jmp = next.txt", 0x3000},
      {"go = next.txt", 0x3000},  // a two-byte class word is a command
      {"wait=50", 0x2100},
      {"save=Chapter 1", 0x1888},
      {"loadbuffer.date.format = Y", 0x1891},
      {"mesbody.pos = 10, 20", 0xA118},
      {"meshead.pos = 5, 6", 0xA218},
      {"cursor.loop = 8", 0xAF11},
      {"mes.autonamemode = 2", 0xA600},
      {"text.backlogcolor = white", 0xA642},
      {"menu.load.enabled = on", 0x1100},
      {"window.size = 640, 480", 0x1010},
      {"game.title = X", 0xC000},
      {"player.namereplace=on", 0x4C00},
      {"b.over.snd=hover", 0x39A0},
      {"sell.push.snd=:push.ogg", 0x39A1},
      {"selectmes", 0x3880},     // alias of the selection lines' draw
      {"selectbutton", 0x9001},  // alias of the selection buttons' draw
      {"ezbgm = music/theme", 0x7100},
      {"rnd=100", 0x4800},
      {"select = a : %x = 1, b", 0x3882},
      {"ezsel = a : next.txt", 0x3882},
      {"selectline.set = a : %x = 1", 0x3882},
      {"selectline = a : %x = 1", 0x3882},
      {"&selline = a : %x = 1", 0x3882},
      {"selectbutton.set = pic : %x = 1", 0x3802},
      {"ldselb = 1, 2, pic : %x = 1", 0x3802},
      {"ldselectbutton = 1, 2, pic : %x = 1", 0x3802},
      {"ezselectbutton = 1, 2, pic : %x = 1", 0x3802},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Command(c.statement), "") << c.statement;
    EXPECT_EQ(FirstOpcode(), c.first) << c.statement;
  }
}

TEST_F(CommandStatementTest, WordsWithoutACommandAreTextSuspectsOrSyntaxErrors) {
  struct Case {
    std::string statement;
    std::string error;
  };
  const Case cases[] = {
      // A two-byte word of no class is most likely a message line that began with "&" or "*".
      {"ab", "文法エラー (インライン行の疑い)ab"},
      {"xy = 1", "文法エラー (インライン行の疑い)xy = 1"},
      // Other lengths go to the remaining command words.
      {"abc", "文法エラーabc"},
      {"x", "文法エラーx"},
      // "ez" is a shorthand word before it is two bytes long.
      {"ez", "文法エラーez"},
      // A member keeps a statement away from every bare-word test.
      {"select.set = a : b", "文法エラーselect.set = a : b"},
      {"ldselb.x = 1, 2, p : q", "文法エラーldselb.x = 1, 2, p : q"},
      // Only the marker line of setting.txt, with its NUL, ends the settings.
      {"setting.txt", "文法エラーsetting.txt"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Command(c.statement), c.error) << c.statement;
    EXPECT_TRUE(Gen().xNotGenerated()) << c.statement;
  }
}

TEST_F(CommandStatementTest, TheEndOfSettingWritesItsRecordOnlyWhenEverythingIsSet) {
  const std::string end(TextFile::kSettingEnd.substr(1));
  SetEverythingRequired();
  ASSERT_EQ(Command(end), "");
  EXPECT_EQ(Unit(), std::vector<std::string>{Rec(0x1000)});

  ram.GLBL->Pwd.clear();
  EXPECT_EQ(Command(end), "以下の必須項目がありません\n*Game.ID\n");
  EXPECT_TRUE(Gen().xNotGenerated());
}

TEST_F(CommandStatementTest, AliasesAreTranslatedForTheGeneratorButBareWordsComeFirst) {
  // "selectbutton" alone is the buttons' draw, which writes the buffered cases after it.
  ASSERT_EQ(Command("selectbutton.set = pic : %x = 1"), "");
  ASSERT_EQ(Command("selectbutton"), "");
  const std::vector<uint16_t> ops = driver::OpcodesOf(Unit());
  ASSERT_FALSE(ops.empty());
  EXPECT_EQ(ops.front(), 0x9001);
  EXPECT_EQ(ops.back(), 0x4101);
  EXPECT_TRUE(Gen().ButBuf.empty());
}

TEST_F(CommandStatementTest, AnActionMayNotDefineOrShowAChoiceItself) {
  const std::string refused = "選択肢／ボタンの動作に選択肢は書けません";
  for (const char* action :
       {"*select = a, b", "*selectline.set = a : b", "*sell.draw", "*selectmes", "&ezsel = a : b",
        "*selectbutton.set = p : q", "*selectbutton", "*ldselb = 1, 2, p : q"}) {
    EXPECT_EQ(Command(std::string("select = x : ") + action), refused) << action;
  }
  // A caption style of the selection class is no choice of its own.
  EXPECT_EQ(Command("select = x : *b.over.snd=hover"), "");
}

TEST_F(CommandStatementTest, FormatStatementsSetTheExtensionsAndWriteNothing) {
  Gen().IsSettingTxt = true;
  ASSERT_EQ(Command("format.image = png"), "");
  EXPECT_TRUE(Gen().xNotGenerated());
  EXPECT_EQ(dev.Ext->Img, ".png");
  Gen().IsSettingTxt = false;
  EXPECT_EQ(Command("format.image = jpg"), "*Format.命令はsetting.txt以外のファイルで使えません");
  EXPECT_EQ(dev.Ext->Img, ".png");
}

TEST_F(CommandStatementTest, TheStartScenarioIsWrittenOnlyInSettingTxt) {
  Gen().IsSettingTxt = true;
  ASSERT_EQ(Command("define.startscenario = s.txt"), "");
  EXPECT_EQ(FirstOpcode(), 0x1003);
  Gen().IsSettingTxt = false;
  EXPECT_EQ(Command("define.startscenario = s.txt"),
            "*Define.命令はsetting.txt以外のファイルで使えません");
}

}  // namespace commandstatementtest
}  // namespace
