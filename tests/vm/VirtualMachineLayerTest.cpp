// The layer instructions: the current layer, its properties and position, its text and style,
// its pictures, and its animation and scroll settings, each stated as bytecode records.
#include <gtest/gtest.h>

#include <string>

#include "app/App.h"
#include "screen/ScreenMgr.h"
#include "support/ScenarioAsm.h"
#include "support/ScreenFixture.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

namespace {

using namespace Opcodes;
using asmb::DivideByZero;
using asmb::Expr;
using asmb::Num;
using asmb::RawInt;
using asmb::Text;
using testsupport::kRed;

// Most tests here put a layer in a known state, run a few records on it, and read the result
// straight from the layer object, so each expectation covers both how an operand is decoded and
// how it is applied.
class VirtualMachineLayerTest : public testsupport::ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    Picture("a.ppm", testsupport::Plain(4, 2, kRed));
    // Load records name a picture by its index in this table: 0 is the empty name that empties a
    // layer, 1 is the picture written above, and 2 has no picture made for it, so opening it
    // fails.
    files.Arc.Path = {"", "a.ppm", "missing.ppm"};
  }
  // Runs the records on the current layer until the halt at their end.
  void Run(asmb::Program p) {
    // The program is taken by value, so the halt goes into this copy only. A test that passes its
    // own `p` can still use p.Count() as the zero-based line of the halt.
    p.Rec(kHalt);
    // The base class must be named: a plain Run(p) would find this method again and recurse
    // without end.
    GameFixture::Run(p);
  }
  void RunOn(int32_t layer, asmb::Program p) {
    // The layer is set directly, not by a select record, so line numbers in the tests count only
    // their own records.
    screen.ActLay = layer;
    Run(std::move(p));
  }
  ObjLayer& Lay(int32_t n) { return screen.Lay[size_t(n)]; }
};

TEST_F(VirtualMachineLayerTest, TheCurrentLayerIsClampedToTheLayers) {
  struct Case {
    int32_t given, current;
  };
  // 255 is the last layer and 0 the first. Each run starts from layer 3, which no case expects, so
  // a select that did nothing would show.
  for (const Case c : {Case{300, 255}, Case{-4, 0}, Case{7, 7}}) {
    RunOn(3, asmb::Program().Rec(kLayerSelect, Num(c.given)));
    EXPECT_EQ(screen.ActLay, c.current) << c.given;
  }
  EXPECT_TRUE(errors.empty());
}

// The background is moved, faded, hidden and scaled as any layer is (the black beneath it shows
// where it then leaves the screen), but is never drawn through a mask, and decodes nothing
// for it.
TEST_F(VirtualMachineLayerTest, TheBackgroundTakesItsPropertiesButNoMask) {
  ObjLayer& bg = Lay(0);
  // Set beforehand, so that the false checked at the end has to come from the run.
  bg.pTrs = true;
  asmb::Program p;
  // The scale is given in thousandths, so 500 becomes 0.5. Register A is 0, which makes the two
  // positions absolute. The mask's operand would raise an error if it were evaluated, so an empty
  // error list shows that it was skipped.
  p.Rec(kLayerVisible, Num(0)).Rec(kLayerOpacity, Num(128)).Rec(kLayerScale, Num(500))
      .Rec(kLoadA, RawInt(0)).Rec(kLayerLeft, Num(20)).Rec(kLayerTop, Num(10))
      .Rec(kLayerMask, DivideByZero());
  RunOn(0, p);
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(vm.tLine, p.Count());
  EXPECT_FALSE(bg.pVis);
  EXPECT_EQ(bg.Img.Opa, 128);
  EXPECT_EQ(bg.Scale, 0.5);
  EXPECT_EQ(bg.Pos.Left, 20);
  EXPECT_EQ(bg.Pos.Top, 10);
  EXPECT_FALSE(bg.pTrs) << "never drawn through a mask";
}

TEST_F(VirtualMachineLayerTest, PropertiesOfALayer) {
  RunOn(5, asmb::Program()
               .Rec(kLayerVisible, Num(0))
               .Rec(kLayerOpacity, Num(300))
               .Rec(kLayerMask, Num(0)));
  EXPECT_FALSE(Lay(5).pVis);
  EXPECT_EQ(Lay(5).Img.Opa, 255);
  EXPECT_FALSE(Lay(5).pTrs);

  struct Case {
    int32_t given;
    double scale;
  };
  // Thousandths again, held between 0.001 and 2.0: 0 does not give a zero scale, 5000 would be 5.0
  // and stops at 2.0, and 1500 lies within the range.
  for (const Case c : {Case{0, 0.001}, Case{5000, 2.0}, Case{1500, 1.5}}) {
    RunOn(5, asmb::Program().Rec(kLayerScale, Num(c.given)));
    EXPECT_DOUBLE_EQ(Lay(5).Scale, c.scale) << c.given;
  }
}

TEST_F(VirtualMachineLayerTest, PositionsApplyAsRegisterASays) {
  struct Case {
    int32_t mode, left, top;
  };
  // From a start of (5, 15), mode 1 adds 10 to give (15, 25) and mode 2 subtracts it to give (-5,
  // 5). Mode 0 and the unlisted mode 7 both replace the position with (10, 10).
  for (const Case c : {Case{1, 15, 25}, Case{2, -5, 5}, Case{7, 10, 10}, Case{0, 10, 10}}) {
    Lay(4).Pos.SetLeft(0, 5);
    Lay(4).Pos.SetTop(0, 15);
    // A nonzero alignment, so that the 0 expected below proves that setting a position clears it.
    Lay(4).Pos.Align = 32;
    RunOn(4, asmb::Program()
                 .Rec(kLoadA, RawInt(c.mode))
                 .Rec(kLayerLeft, Num(10))
                 .Rec(kLayerTop, Num(10)));
    EXPECT_EQ(Lay(4).Pos.Left, c.left) << c.mode;
    EXPECT_EQ(Lay(4).Pos.Top, c.top) << c.mode;
    EXPECT_EQ(Lay(4).Pos.Align, 0);
  }
}

TEST_F(VirtualMachineLayerTest, PositionWordsMeasureTheScreenAndTheLayer) {
  Lay(6).pTrs = false;
  ASSERT_EQ(Lay(6).mLoad(0, "a.ppm"), "");  // 4 by 2 on a 16 by 12 screen
  RunOn(6, asmb::Program()
               .Rec(kLoadA, RawInt(0))
               .Rec(kLayerLeft, Expr(asmb::System(0x1031)))
               .Rec(kLayerTop, Expr(asmb::System(0x1032))));
  // The first word centres the layer, (16 - 4) / 2 = 6; the second puts it against the bottom
  // edge, 12 - 2 = 10.
  EXPECT_EQ(Lay(6).Pos.Left, 6);
  EXPECT_EQ(Lay(6).Pos.Top, 10);
  // The sizes such words measure by are back at 0 after the run.
  EXPECT_EQ(vm.Dec.PosScr, 0);
  EXPECT_EQ(vm.Dec.PosImg, 0);
}

TEST_F(VirtualMachineLayerTest, TextReplacesOrAddsWhileItStays) {
  const std::string first = asmb::Inline(Text("一"));
  const std::string second = asmb::Inline(Text("二"));
  RunOn(2, asmb::Program().Rec(kLayerText, first).Rec(kLayerText, second));
  ASSERT_EQ(Lay(2).tSeq.Char.size(), 1u);
  EXPECT_EQ(Lay(2).tSeq.Char[0].Text, "二");
  RunOn(2, asmb::Program()
               .Rec(kLayerTextStay, Num(1))
               .Rec(kLayerText, first)
               .Rec(kLayerText, second));
  // The "二" left by the first run is still there, and the two new texts follow it: 1 + 2 = 3.
  ASSERT_EQ(Lay(2).tSeq.Char.size(), 3u);
  EXPECT_EQ(Lay(2).tSeq.Char[1].Text, "一");
  EXPECT_TRUE(Lay(2).tStay);
  // With the stay flag set, a clear uses up the flag instead of removing the text.
  RunOn(2, asmb::Program().Rec(kLayerClear));
  EXPECT_EQ(Lay(2).tSeq.Char.size(), 3u) << "kept once more";
  EXPECT_FALSE(Lay(2).tStay);
}

TEST_F(VirtualMachineLayerTest, StyleInstructionsSetTheLayersStyleAndItsRunningValues) {
  // The order of the last two records matters: 0x81C8 sets the direction and overwrites the
  // vertical alignment, with 0 for direction 1 and 2 for direction 0.
  RunOn(3, asmb::Program()
               .Rec(0x81C0, Num(30))
               .Rec(0x81C2, Num(0x102030))
               .Rec(0x81C3, Num(0x405060))
               .Rec(0x81D2, Num(7))
               .Rec(0x81C7, Num(1))
               .Rec(0x81C8, Num(1)));
  const ObjLayer& layer = Lay(3);
  EXPECT_EQ(layer.CSS.fSize, 30);
  EXPECT_EQ(layer.tSeq.TmpSize, 30);
  EXPECT_EQ(layer.CSS.fColor, (platform::Color{0x10, 0x20, 0x30}));
  EXPECT_EQ(layer.tSeq.TmpColor, (platform::Color{0x10, 0x20, 0x30}));
  EXPECT_EQ(layer.CSS.fShadow, (platform::Color{0x40, 0x50, 0x60}));
  EXPECT_EQ(layer.tSeq.TmpShadow, platform::Color{}) << "the shadow changes the style only";
  EXPECT_EQ(layer.CSS.pRight, 7);
  EXPECT_EQ(layer.CSS.Dir, 1);
  EXPECT_EQ(layer.CSS.AlignV, 0) << "the direction sets the vertical alignment after it";
  RunOn(3, asmb::Program().Rec(0x81C8, Num(0)));
  EXPECT_EQ(layer.CSS.AlignV, 2);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineLayerTest, PicturesLoadAddAndEmpty) {
  RunOn(5, asmb::Program().Rec(kLayerLoad, RawInt(1)).Rec(kLayerAddFrame, RawInt(1)));
  // iMax() is the highest frame index, not a count: two frames give 1, and an empty layer gives
  // -1.
  EXPECT_EQ(Lay(5).Img.iMax(), 1);
  EXPECT_EQ(Lay(5).Img.Pct[0].fRaw, "m:a.ppm");
  RunOn(5, asmb::Program().Rec(kLayerAddFrame, RawInt(0)));
  EXPECT_EQ(Lay(5).Img.iMax(), -1) << "item 0 empties, even when adding";

  // The layer was just emptied, so it needs a picture again before the plain load of item 0 can be
  // seen to remove one.
  ASSERT_EQ(Lay(5).mLoad(0, "a.ppm"), "");
  RunOn(5, asmb::Program().Rec(kLayerLoad, RawInt(0)));
  EXPECT_EQ(Lay(5).Img.iMax(), -1);

  ASSERT_EQ(Lay(0).mLoad(0, "a.ppm"), "");
  RunOn(0, asmb::Program().Rec(kLayerLoad, RawInt(0)).Rec(kLayerAddFrame, RawInt(0)));
  EXPECT_EQ(Lay(0).Img.Pct[0].fRaw, "n:a.ppm") << "the background keeps its picture";
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineLayerTest, APictureThatCannotBeOpenedEndsTheRun) {
  RunOn(5, asmb::Program().Rec(kLayerLoad, RawInt(2)).Rec(kLayerVisible, Num(0)));
  EXPECT_EQ(errors, std::vector<std::string>{"画像 missing.ppm が開けません(2)"});
  EXPECT_EQ(vm.tLine, 1) << "stopped after the load";
  EXPECT_TRUE(Lay(5).pVis);
}

TEST_F(VirtualMachineLayerTest, BoxesAndFills) {
  // Register A gives the new box its width and B its height.
  RunOn(7, asmb::Program()
               .Rec(kLayerMask, Num(0))
               .Rec(kLoadA, RawInt(5))
               .Rec(kLoadB, RawInt(3))
               .Rec(kLayerNewBox)
               .Rec(kLayerFill, Num(0xFF0000)));
  ASSERT_EQ(Lay(7).Img.iMax(), 0);
  EXPECT_EQ(Lay(7).Img.Width(), 5);
  EXPECT_EQ(Lay(7).Img.Height(), 3);
  EXPECT_EQ(Lay(7).Img.Pct[0].fRaw, "f:FF0000");
  RunOn(0, asmb::Program().Rec(kLayerNewBox));
  // On the background a new box takes the screen's width.
  EXPECT_EQ(Lay(0).Img.Width(), kWidth);
}

TEST_F(VirtualMachineLayerTest, AnimationSettings) {
  ASSERT_EQ(Lay(8).mLoad(0, "a.ppm"), "");
  ASSERT_EQ(Lay(8).mLoad(1, "a.ppm"), "");
  RunOn(8, asmb::Program()
               .Rec(kAnimFrameTime, Num(5))
               .Rec(kAnimLoop, Num(1))
               .Rec(kAnimStartChance, Num(150))
               .Rec(kAnimReverse, Num(1))
               .Rec(kLipSync, Num(1))
               .Rec(kAnimReset));
  const LpAnimation& an = Lay(8).An;
  // The operand counts in tens, so 5 is stored as 50. The start chance is held between 0 and 100,
  // hence 150 gives 100 and, further down, -3 gives 0.
  EXPECT_EQ(an.fTime, 50);
  EXPECT_TRUE(an.Looping);
  EXPECT_EQ(an.NextRate, 100);
  EXPECT_TRUE(an.Reverse);
  EXPECT_TRUE(an.VoiceSync);
  // The reset takes the last frame index from the loaded pictures, so it has to follow them: two
  // frames give 1.
  EXPECT_EQ(an.iMx, 1);
  RunOn(8, asmb::Program().Rec(kAnimStartChance, Num(-3)));
  EXPECT_EQ(an.NextRate, 0);
  RunOn(9, asmb::Program().Rec(kAnimReset));
  EXPECT_EQ(Lay(9).An.iMx, -1) << "no frames";
}

TEST_F(VirtualMachineLayerTest, ScrollSettings) {
  Lay(8).Pos.SetLeft(0, 12);
  Lay(8).Pos.SetTop(0, -4);
  asmb::Program p;
  p.Rec(kScrollStepTime, Num(3)).Rec(kScrollSteps, Num(-2)).Rec(kScrollLoop, Num(1))
      .Rec(kScrollDx, asmb::SignedBaseHundred(-3)).Rec(kScrollDy, asmb::SignedBaseHundred(250))
      .Rec(kScrollReset);
  RunOn(8, p);
  const LpScroll& ar = Lay(8).Ar;
  EXPECT_EQ(ar.fTime, 30);
  EXPECT_EQ(ar.iMx, 0) << "a count below 0, which scrolls as 0 does, is kept as 0";
  EXPECT_TRUE(ar.Looping);
  EXPECT_EQ(ar.ScrX, -3);
  EXPECT_EQ(ar.ScrY, 250);
  // The reset copies the layer's present position into both the origin and the last place.
  EXPECT_EQ(ar.OrgLeft, 12);
  EXPECT_EQ(ar.LastX, 12);
  EXPECT_EQ(ar.OrgTop, -4);
  EXPECT_EQ(ar.LastY, -4);
  // Any sign byte but 0 reads as positive.
  RunOn(8, asmb::Program().Rec(kScrollDx, std::string(1, '\2') + asmb::BaseHundred(3)));
  EXPECT_EQ(ar.ScrX, 3);
}

TEST_F(VirtualMachineLayerTest, PlayingRestartsTheStepClockAndStoppingKeepsThePlace) {
  for (uint16_t play : {kAnimPlay, kScrollPlay}) {
    SCOPED_TRACE(play);
    ObjLayer& layer = Lay(10);
    // The cast gives both branches a common type; the two member types do not convert to each
    // other.
    SuperAnime& motion = play == kAnimPlay ? static_cast<SuperAnime&>(layer.An) : layer.Ar;
    motion.Idx = 2;
    const double before = App::Time();
    RunOn(10, asmb::Program().Rec(play, Num(1)));
    EXPECT_TRUE(motion.Ena);
    const double first = motion.LastSec;
    EXPECT_GE(first, before);
    // An old clock value planted by hand: a play must replace it, while the stop below must leave
    // it alone.
    motion.LastSec = 17;
    RunOn(10, asmb::Program().Rec(play, Num(1)));
    EXPECT_GE(motion.LastSec, first) << "the second play restarts the clock too";
    motion.LastSec = 17;
    RunOn(10, asmb::Program().Rec(play, Num(0)));
    EXPECT_FALSE(motion.Ena);
    EXPECT_EQ(motion.LastSec, 17);
    EXPECT_EQ(motion.Idx, 2);
  }
}

TEST_F(VirtualMachineLayerTest, UndefinedSubsEndTheRun) {
  for (uint16_t op : {uint16_t(0x8001), uint16_t(0x81CA), uint16_t(0x81E0), uint16_t(0x8202),
                      uint16_t(0x8311), uint16_t(0x8330)}) {
    // Each opcode needs a fresh run, because an error left from the one before would break the
    // count of one.
    NewRun();
    // The leading no-op makes the bad record the second, which the message reports as 2, counting
    // from one.
    RunOn(3, asmb::Program().Rec(kNop).Rec(op, Num(1)));
    ASSERT_EQ(errors.size(), 1u) << op;
    EXPECT_EQ(errors[0], Undefined(2, op));
  }
}

}  // namespace
