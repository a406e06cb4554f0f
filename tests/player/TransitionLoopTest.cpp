// Transitions, the shake and the flash as the real main window runs them on its step timer,
// under the test clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/PrScreen.h"
#include "player/PresentStatus.h"
#include "support/Colours.h"
#include "support/LoopFixture.h"
#include "support/ShowingWindow.h"
#include "vm/Opcodes.h"

namespace {
namespace transitionlooptest {

using testsupport::Argb;

class TransitionLoopTest : public testsupport::LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    // The recording window takes the place of the fixture's own, so refreshes made through the
    // global land in its call list.
    Globals::WND = &shown;
    ASSERT_EQ(shown.Init(), "");
    shown.Active = true;
    Scenario(asmb::Program().Rec(Opcodes::kHalt));
    // The new screen is a blue background over the red old screen.
    screen.Lay[0].mFill(testsupport::kBlue);
    screen.GWLays.FillRect(0, 0, kScreenWidth, kScreenHeight, testsupport::kBlue);
    Globals::MGW.FillRect(0, 0, kScreenWidth, kScreenHeight, testsupport::kRed);
  }
  // Calls the timer directly after moving the clock. One call raises at most one step however far
  // the clock has moved, so each frame needs a Tick of its own.
  void Tick(double ms) {
    platform::TestClock::Advance(ms * 1000);
    shown.TIME.Action();
  }
  PrScreen& Settings() { return *ram.SCRN; }

  testsupport::ShowingWindow shown;
};

// The swings around the starting offset 5 alternate in sign and shrink as 2 * 16 / n, rounded
// down: 32, 16, 10, 8, 6, 5, 4. So the first is 5 - 32 = -27 and the second 5 + 16 = 21, and the
// eighth tick restores 5 exactly.
TEST_F(TransitionLoopTest, ShakeSwingsAndSettles) {
  Settings().SFXShake = 16;
  Settings().SFXDirection = false;
  shown.GWX = 5;
  shown.mScrEfx(0);
  ASSERT_EQ(shown.Status, PresentStatus::Shake);
  for (int i = 0; i < 8; ++i) Tick(80);
  EXPECT_EQ(shown.calls, (std::vector<std::string>{"RefWin -27 0", "RefWin 21 0", "RefWin -5 0",
                                                   "RefWin 13 0", "RefWin -1 0", "RefWin 10 0",
                                                   "RefWin 1 0", "RefWin 5 0"}));
  EXPECT_EQ(shown.Status, PresentStatus::Idle);
}

TEST_F(TransitionLoopTest, FlashShowsScreenAndColourTurnAboutThenBlack) {
  Settings().SFXFlash = 3;
  Settings().SFXColor = {255, 255, 0};
  shown.mScrEfx(1);
  ASSERT_EQ(shown.Status, PresentStatus::Flash);
  EXPECT_EQ(shown.ForeColor, (platform::Color{255, 255, 0}));
  // Six ticks are three pairs, and only the screen half of each pair is logged as RefScr. The
  // seventh tick ends the run and puts the band colour to black.
  for (int i = 0; i < 6; ++i) Tick(80);
  EXPECT_EQ(shown.calls, (std::vector<std::string>{"RefScr", "RefScr", "RefScr"}));
  Tick(80);
  EXPECT_EQ(shown.ForeColor, (platform::Color{0, 0, 0}));
  EXPECT_EQ(shown.Status, PresentStatus::Idle);
}

TEST_F(TransitionLoopTest, ADrawRunsItsFramesAndEndsOnTheNewScreen) {
  EXPECT_FALSE(shown.mDraw(1, 0, false));  // 64 div 40: one column a step, 16 ms apart
  // Ticks 1 to 21 draw frames 0 to 20, which puts the edge near column 20; the probes stand on
  // either side of it.
  for (int i = 0; i < 21; ++i) Tick(16);
  EXPECT_EQ(Globals::MGW.Pixel(19, 0), Argb(testsupport::kBlue));
  EXPECT_EQ(Globals::MGW.Pixel(21, 0), Argb(testsupport::kRed));
  for (int i = 21; i < 41; ++i) Tick(16);
  EXPECT_EQ(shown.Status, PresentStatus::Idle);
  // At one column a step 41 ticks cannot reach the last of 64 columns, so this corner is blue only
  // because the end of the run shows the whole new screen.
  EXPECT_EQ(Globals::MGW.Pixel(kScreenWidth - 1, kScreenHeight - 1), Argb(testsupport::kBlue));
}

TEST_F(TransitionLoopTest, AStandardWipeInProgressDiffersFromBothEnds) {
  EXPECT_FALSE(shown.mDraw(119, 0, true));
  // 25 of the 49 ticks bring the wipe about half way: it opens from the centre, so the corner is
  // still old.
  for (int i = 0; i < 25; ++i) Tick(10);
  const uint32_t centre = Globals::MGW.Pixel(kScreenWidth / 2, kScreenHeight / 2);
  const uint32_t corner = Globals::MGW.Pixel(0, 0);
  EXPECT_EQ(centre, Argb(testsupport::kBlue));
  EXPECT_EQ(corner, Argb(testsupport::kRed));
  for (int i = 25; i < 49; ++i) Tick(10);
  EXPECT_EQ(shown.Status, PresentStatus::Idle);
  EXPECT_EQ(Globals::MGW.Pixel(0, 0), Argb(testsupport::kBlue));
}

}  // namespace transitionlooptest
}  // namespace
