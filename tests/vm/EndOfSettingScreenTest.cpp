/*
 * Runs the end of a configuration through the virtual machine and checks which screen defaults
 * instruction 0x1000 fills in before the jump to the start scenario. The tests prepare styles, a
 * window or a cursor, call EndSetting, then read back the error list and the screen objects. What
 * the configuration already built is kept, and a failing cursor picture stops the run before the
 * jump.
 */
#include <gtest/gtest.h>

#include "support/DefaultStyle.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "vm/VirtualMachine.h"

namespace {

using asmb::Expr;
using asmb::Text;

// The configuration's end as the compiler writes it: the start scenario, then 0x1000.
class EndOfSettingScreenTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    files.IsVKD = true;
    DeclareGame();
  }
  void TearDown() override {
    // Globals outlives the fixture, so a value left in MGW would carry over into the next test.
    Globals::MGW = {};
    GameFixture::TearDown();
  }
  void EndSetting() {
    // Records count from 0: 0x1000 is record 1 and the anchor record 2, so a final vm.tLine of 2
    // shows that the jump was made.
    asmb::Program p;
    p.Rec(0x1003, Expr(Text("start.txt"))).Rec(0x1000).Anchor("start.txt@").Rec(0x1F00);
    Run(p);
  }
};

TEST_F(EndOfSettingScreenTest, LayersWindowAndCursorGetTheirDefaults) {
  ASSERT_EQ(screen.Init(640, 480), "");
  screen.CSS.fSize = 30;
  screen.CSS.fColor = {1, 2, 3};
  // The 5 must be overwritten by the screen's 30, while the body window's 20 must survive, since
  // the cursor takes its size from it.
  screen.Lay[200].CSS.fSize = 5;
  screen.LT[0].CSS.fSize = 20;
  EndSetting();
  ASSERT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(vm.tLine, 2);
  for (const ObjLayer& layer : screen.Lay) {
    ASSERT_EQ(layer.CSS.fSize, 30);
    ASSERT_EQ(layer.CSS.fColor, (platform::Color{1, 2, 3}));
  }
  // Each layer owns its copy.
  screen.Lay[1].CSS.fSize = 9;
  EXPECT_EQ(screen.Lay[2].CSS.fSize, 30);

  const ObjTxtLayer& body = screen.LT[0];
  EXPECT_EQ(body.EzBGFile, "f:640,480");
  ASSERT_EQ(body.Width(), 640);
  EXPECT_EQ(body.Height(), 480);
  EXPECT_EQ(body.Frame.pAll.Pixel(320, 240), 0xFF000000u);
  EXPECT_EQ(body.Frame.pAll.MaskAt(320, 240), 128);
  EXPECT_FALSE(body.Vis);

  const ObjCursor& cursor = screen.Cur;
  ASSERT_EQ(cursor.Frames.size(), 8u);
  EXPECT_EQ(cursor.Frames[0].pAll.Width(), 20);  // the body window's font size
  EXPECT_EQ(cursor.Interval, 8);
}

TEST_F(EndOfSettingScreenTest, WhatTheConfigurationBuiltStays) {
  ASSERT_EQ(screen.Init(640, 480), "");
  ObjTxtLayer& body = screen.LT[0];
  // 300 differs from the default width of 640, so a rebuilt frame would show.
  body.EzBGFile = "f:300,100";
  ASSERT_EQ(body.mNew(), "");
  screen.Cur.Maximum = 2;
  screen.Cur.FileName = "";
  ASSERT_EQ(screen.Cur.Construct(10), "");
  EndSetting();
  ASSERT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(body.Width(), 300);
  EXPECT_EQ(screen.Cur.Frames[0].pAll.Width(), 10);
}

TEST_F(EndOfSettingScreenTest, ACursorPictureThatCannotBeOpenedEndsTheRun) {
  screen.Cur.FileName = "gone.png";
  screen.Cur.Maximum = 4;
  EndSetting();
  EXPECT_EQ(errors, std::vector<std::string>{"画像メモリ確保失敗(Cursor.New:gone.png)"});
  EXPECT_EQ(vm.tLine, 1);  // no jump to the start
}

// Without a screen picture (no window size yet) the default frame would be 0 by 0: no frame.
TEST_F(EndOfSettingScreenTest, NoScreenPictureGivesNoDefaultFrame) {
  EndSetting();
  ASSERT_EQ(errors, std::vector<std::string>{});
  // The default description is still written, although no picture is made from it.
  EXPECT_EQ(screen.LT[0].EzBGFile, "f:0,0");
  EXPECT_TRUE(screen.LT[0].IsNil());
}

TEST_F(EndOfSettingScreenTest, WithoutACompositorTheScreenDefaultsAreSkipped) {
  // The defaults are skipped but the jump still happens.
  Globals::SCR = nullptr;
  screen.Lay[3].CSS.fSize = 7;
  EndSetting();
  EXPECT_EQ(errors, std::vector<std::string>{});
  EXPECT_EQ(vm.tLine, 2);
  EXPECT_TRUE(screen.Cur.IsNil());
  EXPECT_EQ(screen.Lay[3].CSS.fSize, 7);  // never copied
}

}  // namespace
