/*
 * Checks the records of the draw, shake and flash commands, for accepted lines as well as for
 * refused ones. A draw line writes its time into 0x1018 before the record that carries the effect,
 * although the script names the effect first. That order decides how variables are numbered and
 * which records are left behind when an operand fails, and two tests look at just these effects.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/CodegenFixture.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmddrawtest {

using namespace asmb;
using namespace testsupport;

class CplCmdDrawTest : public CodegenFixture {};

TEST_F(CplCmdDrawTest, TransitionsLoadTheTimeBeforeTheEffect) {
  // A missing or empty attribute counts as 0, so "draw=,250" runs effect 0 with time 250. The
  // staymes form leaves out the leading 0x9001, and the qt form ends in 0x9010 instead of 0x9000.
  // The offscreen.layers member ignores its attributes.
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
  ExpectUnits(cases);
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
  // Colour names and # notation both become one number of the form 0xRRGGBB, and on and false
  // become 1 and 0. A size without an attribute is written as 0.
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
  ExpectUnits(cases);
}

TEST_F(CplCmdDrawTest, RefusedLinesWriteNothing) {
  // "shake=1,2" fails where "shake=,5" passes, because the first attribute is filled.
  // "draw.staymes=1,(2" belongs here and not in the next test: its time comes first and fails, and
  // this form has no 0x9001 that could be written before it.
  const ErrorCase cases[] = {
      {"draw.fade=1", kBadMember + "draw.fade=1"},
      {"draw.qt.x=1", kBadMember + "draw.qt.x=1"},
      {"shake=1", kNoAttribute},
      {"shake=1,2", kNoAttribute},
      {"flash=red", kNoAttribute},
      {"shake.color=red", kBadMember + "shake.color=red"},
      {"flash.direction=on", kBadMember + "flash.direction=on"},
      {"flash.colour=red", kBadMember + "flash.colour=red"},
      {"shake.size=big", "整数系属性に文字を含んだ項は使えません: big"},
      {"shake.direction=(on", "数式の括弧の数が合いません"},
      {"flash.color=#GG0000", "整数系属性に文字を含んだ項は使えません: #GG0000"},
      {"flash.size=&nosuch", "この命令は項として使えません: &nosuch"},
      {"draw.staymes=1,(2", "数式の括弧の数が合いません"},
  };
  ExpectErrors(cases);  // each leaves the earlier line's record alone in the unit
}

TEST_F(CplCmdDrawTest, AFailingOperandStopsTheRecords) {
  // The line's unit is dropped by the compile job; nothing behind the failure is written.
  EXPECT_EQ(Run("draw=1,(2"), "数式の括弧の数が合いません");
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0x9001)));
  // The time 2 is compiled and written before the effect "up" is met, so two records stand and
  // 0x9010 is missing.
  EXPECT_EQ(Run("draw.qt=up,2"), "整数系属性に文字を含んだ項は使えません: up");
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0x9001).Rec(0x1018, Expr(Int(2)))));
}

}  // namespace cplcmddrawtest
}  // namespace
