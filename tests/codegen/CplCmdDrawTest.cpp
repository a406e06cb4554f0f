#include <gtest/gtest.h>

#include <string>

#include "compiler/CodeClass.h"
#include "support/CodegenFixture.h"

namespace {

using asmb::Expr;
using asmb::Int;
using asmb::Program;
using testsupport::UnitIs;

constexpr uint16_t kLeftover = 0x1F00;  // any record an earlier line left in the unit
const std::string kMemberError = "文法エラー（ドット以降）";
const std::string kNoAttribute = "この命令は属性を取れません";

class CplCmdDrawTest : public testsupport::CodegenFixture {
 protected:
  // Sends a command line to the generator of its class, as the command interpreter does.
  // The unit still holds a record of an earlier line, so that a member that appends to it
  // instead of restarting it shows.
  std::string Run(std::string_view line) {
    const LexerCmd& lx = cg.Lex(line);
    cg.gen.xOldGenerator(kLeftover, "", true);
    switch (CodeClass().Main(lx.Cls)) {
      case 144: return cg.gen.mDraw(lx, line);
      case 152: return cg.gen.mDrShak(lx, line);
      case 153: return cg.gen.mDrFlsh(lx, line);
      default: return "no draw class: " + lx.Cls;
    }
  }
};

struct Case {
  std::string line;
  Program want;
};

TEST_F(CplCmdDrawTest, TransitionsLoadTheTimeBeforeTheEffect) {
  const Case cases[] = {
      {"draw=5,100", Program().Rec(0x9001).Rec(0x1018, Expr(Int(100))).Rec(0x9000, Expr(Int(5)))},
      {"draw=3", Program().Rec(0x9001).Rec(0x1018, Expr(Int(0))).Rec(0x9000, Expr(Int(3)))},
      {"draw", Program().Rec(0x9001).Rec(0x1018, Expr(Int(0))).Rec(0x9000, Expr(Int(0)))},
      {"draw=,250", Program().Rec(0x9001).Rec(0x1018, Expr(Int(250))).Rec(0x9000, Expr(Int(0)))},
      {"draw.staymes=2,50", Program().Rec(0x1018, Expr(Int(50))).Rec(0x9000, Expr(Int(2)))},
      {"Draw.StayMes=2", Program().Rec(0x1018, Expr(Int(0))).Rec(0x9000, Expr(Int(2)))},
      {"draw.qt=7,30", Program().Rec(0x9001).Rec(0x1018, Expr(Int(30))).Rec(0x9010, Expr(Int(7)))},
      {"drawqt=7,30", Program().Rec(0x9001).Rec(0x1018, Expr(Int(30))).Rec(0x9010, Expr(Int(7)))},
      {"draw.offscreen.layers", Program().Rec(0x9F00)},
      {"draw.offscreen.layers=1,2", Program().Rec(0x9F00)},
      {"draw=1+2,3*40",
       Program()
           .Rec(0x9001)
           .Rec(0x1018, Expr(Int(3) + Int(40) + asmb::Op('*')))
           .Rec(0x9000, Expr(Int(1) + Int(2) + asmb::Op('+')))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, c.want)) << c.line;
  }
}

TEST_F(CplCmdDrawTest, TheTimeIsCompiledFirst) {
  // Variables are numbered as they are met, so the time's variable takes the first slot.
  ASSERT_EQ(Run("draw=%fx,%time"), "");
  EXPECT_TRUE(UnitIs(cg, Program()
                             .Rec(0x9001)
                             .Rec(0x1018, Expr(asmb::LocalInt(0)))
                             .Rec(0x9000, Expr(asmb::LocalInt(1)))));
}

TEST_F(CplCmdDrawTest, ScreenEffectsWriteOneRecord) {
  const Case cases[] = {
      {"shake", Program().Rec(0x9100)},
      {"shake=", Program().Rec(0x9100)},
      {"shake=,5", Program().Rec(0x9100)},  // only the first attribute is looked at
      {"shake.direction=on", Program().Rec(0x9101, Expr(Int(1)))},
      {"shake.direction=false", Program().Rec(0x9101, Expr(Int(0)))},
      {"shake.size=8", Program().Rec(0x9102, Expr(Int(8)))},
      {"shake.size", Program().Rec(0x9102, Expr(Int(0)))},
      {"flash", Program().Rec(0x9110)},
      {"flash.color=white", Program().Rec(0x9111, Expr(Int(0xFFFFFF)))},
      {"flash.color=#ff0000", Program().Rec(0x9111, Expr(Int(0xFF0000)))},
      {"flash.size=3", Program().Rec(0x9112, Expr(Int(3)))},
      {"FLASH.SIZE=300", Program().Rec(0x9112, Expr(Int(300)))},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, c.want)) << c.line;
  }
}

TEST_F(CplCmdDrawTest, RefusedLinesWriteNothing) {
  struct Refusal {
    std::string line;
    std::string error;
  };
  const Refusal cases[] = {
      {"draw.fade=1", kMemberError + "draw.fade=1"},
      {"draw.qt.x=1", kMemberError + "draw.qt.x=1"},
      {"shake=1", kNoAttribute},
      {"shake=1,2", kNoAttribute},
      {"flash=red", kNoAttribute},
      {"shake.color=red", kMemberError + "shake.color=red"},
      {"flash.direction=on", kMemberError + "flash.direction=on"},
      {"flash.colour=red", kMemberError + "flash.colour=red"},
      {"shake.size=big", "整数系属性に文字を含んだ項は使えません: big"},
      {"shake.direction=(on", "数式の括弧の数が合いません"},
      {"flash.color=#GG0000", "整数系属性に文字を含んだ項は使えません: #GG0000"},
      {"flash.size=&nosuch", "この命令は項として使えません: &nosuch"},
      {"draw.staymes=1,(2", "数式の括弧の数が合いません"},
  };
  for (const Refusal& c : cases) {
    EXPECT_EQ(Run(c.line), c.error) << c.line;
    EXPECT_TRUE(UnitIs(cg, Program().Rec(kLeftover))) << c.line;
  }
}

TEST_F(CplCmdDrawTest, AFailingOperandStopsTheRecords) {
  // The line's unit is dropped by the compile job; nothing behind the failure is written.
  EXPECT_EQ(Run("draw=1,(2"), "数式の括弧の数が合いません");
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0x9001)));
  EXPECT_EQ(Run("draw.qt=up,2"), "整数系属性に文字を含んだ項は使えません: up");
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0x9001).Rec(0x1018, Expr(Int(2)))));
}

}  // namespace
