// Drawing through the main window, shake and flash, layer ranges, flattening, the off-screen
// redraw and lip sync, each stated as bytecode records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "screen/ScreenMgr.h"
#include "support/ScenarioAsm.h"
#include "support/ScreenFixture.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

namespace {

using namespace Opcodes;
using asmb::Expr;
using asmb::Num;
using asmb::RawInt;
using testsupport::Argb;
using testsupport::kBlack;
using testsupport::kRed;

using Calls = std::vector<std::string>;

class VirtualMachineDrawTest : public testsupport::ScreenFixture {
 protected:
  // The records with a halt at their end, to run from the first.
  void Load(asmb::Program p) {
    p.Rec(kHalt);
    GameFixture::Load(p);
    vm.tLine = 0;
  }
  // Runs the records until the machine yields or halts.
  void Run(asmb::Program p) {
    Load(std::move(p));
    vm.Main();
  }
  ObjLayer& Lay(int32_t n) { return screen.Lay[size_t(n)]; }
  // Marks every layer so that a test can see which ones an instruction reset.
  void MarkAll() {
    for (ObjLayer& layer : screen.Lay) layer.Scale = 0.5;
  }
  // The layers that an instruction reset: their scale is back to 1.
  std::string Reset() const {
    return Runs([](const ObjLayer& layer) { return layer.Scale == 1.0; });
  }
};

TEST_F(VirtualMachineDrawTest, ADrawHidesTheMessagesThenShowsThroughItsTransition) {
  asmb::Program p;
  p.Rec(kHideMessageWindows).Rec(kEvalA, Num(100)).Rec(kDraw, Num(3));
  Load(p);
  vm.Main();
  EXPECT_EQ(window.calls, Calls{"mMesHide"});
  EXPECT_EQ(vm.tLine, 1) << "the hide yields past itself";
  vm.Main();
  EXPECT_EQ(window.calls, (Calls{"mMesHide", "mDraw 3 100 0"}));
  EXPECT_EQ(vm.tLine, 3) << "the draw resumes after itself";
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineDrawTest, ACompletedDrawGoesOnAtOnce) {
  window.answer = true;
  Run(asmb::Program().Rec(kLoadA, RawInt(40)).Rec(kDrawQt, Num(7)).Rec(kHideMessageWindows));
  EXPECT_EQ(window.calls, (Calls{"mDraw 7 40 1", "mMesHide"}));
  EXPECT_EQ(vm.tLine, 3);
}

TEST_F(VirtualMachineDrawTest, ADrawIsTheSavePointUntilTheNextOne) {
  SaveLocal& save = *ram.SAVE;
  save.sPtrFlag = true;  // a save point recorded earlier
  save.sPtr = 0;
  asmb::Program p;
  p.Rec(kNop).Rec(kDraw, Num(1)).Rec(kAnchor, Expr(asmb::Text("a.txt@x"))).Rec(kDraw, Num(2));
  Load(p);
  vm.Main();
  EXPECT_EQ(save.sPtr, 1);
  EXPECT_TRUE(save.sPtrFlag);
  EXPECT_TRUE(save.Changed);
  vm.Main();
  EXPECT_EQ(save.sPtr, 3) << "the anchor passed did not take it; the next draw did";
}

// Inside a page that a line ending in "_" keeps open for its next line, a draw leaves the
// resume point at the page's first line, so that a load or the back log types the whole page
// again and runs the draw on the way; once the page is cleared, a draw takes it again.
TEST_F(VirtualMachineDrawTest, ADrawInsideAContinuedPageLeavesTheResumePointAtItsFirstLine) {
  const auto line = [](asmb::Program& p, std::string_view text) {
    p.Rec(kSavePoint).Rec(kBodyText, asmb::Inline(asmb::Text(text)))
        .Rec(kBodyTextStay, Num(1)).Rec(kShowMessage).Rec(kWaitClick, Num(0));
  };
  asmb::Program page;
  page.Rec(kClearPages);    // 0
  line(page, "森の奥。");   // 1 to 5, the page's first line
  page.Rec(kDraw, Num(1));  // 6
  asmb::Program later = page;
  later.Rec(kDrawQt, Num(1));  // 7
  line(later, "鳥が鳴いた。");  // 8 to 12: its save point records nothing, the page stays open
  later.Rec(kDraw, Num(1));     // 13
  asmb::Program closed = later;
  closed.Rec(kClearPages).Rec(kDraw, Num(1));  // 14, 15
  const struct {
    const char* name;
    const asmb::Program& records;
    int32_t resume;
  } cases[] = {
      {"a draw after the first line", page, 1},
      {"draws before and after the next line", later, 1},
      {"a draw after the page was cleared", closed, 15},
  };
  window.answer = true;  // every display ends at once: the records run to the halt
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    screen.LT[0].TxtStay = false;
    ram.SAVE->sPtrFlag = false;
    ram.SAVE->sPtr = -1;
    Run(c.records);
    EXPECT_EQ(vm.yErr, "");
    EXPECT_EQ(ram.SAVE->sPtr, c.resume);
  }
}

TEST_F(VirtualMachineDrawTest, ShakeAndFlashAlwaysWaitForTheWindow) {
  window.answer = true;
  ram.MENU->kNextRead = true;  // even while skipping
  asmb::Program p;
  p.Rec(kShake).Rec(kFlash);
  Load(p);
  vm.Main();
  EXPECT_EQ(window.calls, Calls{"mScrEfx 0"});
  EXPECT_EQ(vm.tLine, 1);
  vm.Main();
  EXPECT_EQ(window.calls, (Calls{"mScrEfx 0", "mScrEfx 1"}));
  EXPECT_EQ(vm.tLine, 2);
}

TEST_F(VirtualMachineDrawTest, ShakeAndFlashSettings) {
  Run(asmb::Program()
          .Rec(kShakeVertical, Num(0))
          .Rec(kShakeSize, Num(-4))
          .Rec(kFlashColor, Num(0x123456))
          .Rec(kFlashSize, Num(9)));
  const PrScreen& settings = *ram.SCRN;
  EXPECT_FALSE(settings.SFXDirection);
  EXPECT_EQ(settings.SFXShake, 0);  // -4: a negative size is none
  EXPECT_EQ(settings.SFXColor, (platform::Color{0x12, 0x34, 0x56}));
  EXPECT_EQ(settings.SFXFlash, 9);
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(VirtualMachineDrawTest, RangesNameTheirFirstLayerInTheOperandAndTheLastInA) {
  struct Case {
    uint16_t op;
    int32_t first, last;
    std::string reset;
  };
  const Case cases[] = {
      {kLayersClear, 3, 7, "3-7"},      {kLayersClear, 3, 2, "3-3"},
      {kLayersClear, 3, -1, "3-255"},   {kLayersClear, 300, 400, "255-255"},
      {kLayersNil, -2, 1, "0-1"},       {kLayersNil, 9, 9, "9-9"},
  };
  for (const Case& c : cases) {
    MarkAll();
    Run(asmb::Program().Rec(kLoadA, RawInt(c.last)).Rec(c.op, Num(c.first)));
    EXPECT_EQ(Reset(), c.reset) << c.op << " " << c.first << " " << c.last;
  }
  for (uint16_t all : {kLayersClearAll, kLayersNilAll}) {
    MarkAll();
    Run(asmb::Program().Rec(kLoadA, RawInt(4)).Rec(all));
    EXPECT_EQ(Reset(), "0-255") << all;
  }
  EXPECT_EQ(Lay(0).Img.Width(), kWidth) << "the background holds its black screen again";
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineDrawTest, EmptyingKeepsWhatClearingResets) {
  for (int n : {2, 3}) {
    Lay(n).Pos.SetLeft(0, 8);
    Lay(n).mOpac(9);
  }
  Run(asmb::Program()
          .Rec(kLoadA, RawInt(2)).Rec(kLayersClear, Num(2))
          .Rec(kLoadA, RawInt(3)).Rec(kLayersNil, Num(3)));
  EXPECT_EQ(Lay(2).Pos.Left, 0);
  EXPECT_EQ(Lay(2).Img.Opa, 0);
  EXPECT_EQ(Lay(3).Pos.Left, 8);
  EXPECT_EQ(Lay(3).Img.Opa, 9);
}

TEST_F(VirtualMachineDrawTest, HidingEveryLayerLeavesTheBackgroundVisible) {
  Run(asmb::Program().Rec(kLoadA, RawInt(255)).Rec(kLayersHide, Num(0)));
  EXPECT_TRUE(Lay(0).pVis);
  EXPECT_FALSE(Lay(1).pVis);
  EXPECT_FALSE(Lay(255).pVis);
  Run(asmb::Program().Rec(kLoadA, RawInt(6)).Rec(kLayersShow, Num(5)));
  EXPECT_TRUE(Lay(5).pVis);
  EXPECT_TRUE(Lay(6).pVis);
  EXPECT_FALSE(Lay(7).pVis);
}

TEST_F(VirtualMachineDrawTest, CombiningFlattensTheLayersIntoTheBackground) {
  Picture("a.ppm", testsupport::Plain(3, 3, kRed));
  Lay(4).pTrs = false;
  ASSERT_EQ(Lay(4).mLoad(0, "a.ppm"), "");
  Lay(4).Pos.SetLeft(0, 2);
  Run(asmb::Program().Rec(kLayersCombine));
  ASSERT_EQ(Lay(0).Img.iMax(), 1);
  EXPECT_EQ(Lay(0).Img.Idx, 1);
  EXPECT_EQ(Lay(0).Img.Pct[1].pRaw.Pixel(2, 0), Argb(kRed));
  for (int n = 1; n < 256; ++n) ASSERT_EQ(Lay(n).Img.iMax(), -1) << n;
}

TEST_F(VirtualMachineDrawTest, TheOffscreenRedrawComposesButShowsNothing) {
  Picture("a.ppm", testsupport::Plain(3, 3, kRed));
  Lay(4).pTrs = false;
  ASSERT_EQ(Lay(4).mLoad(0, "a.ppm"), "");
  screen.RR.Set(1, 1, 1, 1);
  Run(asmb::Program().Rec(kComposeOffscreen));
  EXPECT_EQ(screen.GWLays.Pixel(0, 0), Argb(kRed));
  EXPECT_EQ(screen.RR, (RECT{0, 0, kWidth, kHeight}));
  EXPECT_EQ(Globals::MGW.Pixel(0, 0), Argb(kBlack)) << "the window picture is not touched";
  EXPECT_TRUE(window.calls.empty());
}

TEST_F(VirtualMachineDrawTest, LipSyncStartsTheVoiceAnimationsUnlessSkipping) {
  for (ObjLayer& layer : screen.Lay) layer.An.VoiceSync = true;
  ram.MENU->kNextSel = true;
  Run(asmb::Program().Rec(kLipSyncAll).Rec(kLipSyncLayer, asmb::DivideByZero()));
  EXPECT_TRUE(errors.empty()) << "nothing decoded while skipping";
  EXPECT_FALSE(Lay(1).An.EnaVoice);

  ram.MENU->kNextSel = false;
  Run(asmb::Program().Rec(kLipSyncLayer, Num(999)));
  EXPECT_TRUE(Lay(255).An.EnaVoice);
  EXPECT_FALSE(Lay(254).An.EnaVoice);
  Run(asmb::Program().Rec(kLipSyncAll));
  EXPECT_TRUE(Lay(1).An.EnaVoice);
  EXPECT_FALSE(Lay(0).An.EnaVoice);
  Run(asmb::Program().Rec(kLipSyncLayer, Num(-5)));
  EXPECT_TRUE(Lay(0).An.EnaVoice);
}

TEST_F(VirtualMachineDrawTest, UndefinedSubsEndTheRun) {
  for (uint16_t op : {uint16_t(0x9002), uint16_t(0x9103), uint16_t(0x9802), uint16_t(0x9F01),
                      uint16_t(0x7402)}) {
    EXPECT_EQ(RunAlone(op), Calls{Undefined(0, op)});
  }
}

}  // namespace
