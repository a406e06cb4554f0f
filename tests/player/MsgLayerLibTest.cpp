/*
 * Checks that hiding the message windows and clearing their text are separate acts. Hiding turns
 * the layers' visibility off, rebuilds the screen picture from the layers beneath and asks the
 * window for one refresh, while clearing empties text and flags but leaves the windows showing.
 * Both go through the global compositor pointer and do nothing when it is null.
 */
#include "player/MsgLayerLib.h"

#include <gtest/gtest.h>

#include "screen/TextRenderingLib.h"
#include "support/GameFixture.h"

namespace {
namespace msglayerlibtest {

class MsgLayerLibTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(screen.Init(64, 48), "");
  }
  void TearDown() override {
    Globals::MGW = {};
    GameFixture::TearDown();
  }
};

TEST_F(MsgLayerLibTest, HidingRecomposesTheScreenWithoutTheWindowsAndShowsIt) {
  ObjTxtLayer& body = screen.LT[0];
  body.EzBGFile = "f:64,48";
  body.EzBGColor = {255, 0, 0};
  ASSERT_EQ(body.mNew(), "");
  body.Vis = screen.LT[1].Vis = true;
  screen.GWLays.FillRect(0, 0, 64, 48, {0, 0, 255});
  screen.RefTxt(Globals::MGW, true);
  // Red here proves that the frame had covered the blue layers, so the blue expected after hiding
  // can only come from a recomposition.
  ASSERT_EQ(Globals::MGW.Pixel(5, 5), 0xFFFF0000u);
  MsgLayerLib::MesHide();
  EXPECT_FALSE(body.Vis);
  EXPECT_FALSE(screen.LT[1].Vis);
  EXPECT_EQ(Globals::MGW.Pixel(5, 5), 0xFF0000FFu);
  EXPECT_EQ(window.calls, std::vector<std::string>{"RefWin"});
  EXPECT_FALSE(body.IsNil());  // the frame stays for the next showing
}

TEST_F(MsgLayerLibTest, ClearingBothPagesKeepsTheWindowsShown) {
  for (ObjTxtLayer& w : screen.LT) {
    // A size set by hand lets the test see that clearing drops the characters but not the
    // sequence's settings.
    w.Seq.TmpSize = 50;
    TextRenderingLib::TSeqApd(w.Seq, w.CSS, "あい");
    w.Vis = w.Ena = w.TxtStay = w.VisTxt = true;
  }
  MsgLayerLib::MesAllCLS();
  for (const ObjTxtLayer& w : screen.LT) {
    EXPECT_TRUE(w.Seq.Char.empty());
    EXPECT_FALSE(w.Ena || w.TxtStay || w.VisTxt);
    EXPECT_TRUE(w.Vis);
    EXPECT_EQ(w.Seq.TmpSize, 50);
  }
}

TEST_F(MsgLayerLibTest, NothingHappensWithoutACompositor) {
  Globals::SCR = nullptr;
  MsgLayerLib::MesHide();
  MsgLayerLib::MesAllCLS();
  EXPECT_TRUE(window.calls.empty());
}

}  // namespace msglayerlibtest
}  // namespace
