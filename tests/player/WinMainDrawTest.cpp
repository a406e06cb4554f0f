/*
 * Checks how the window brings a new screen on: at once, as a timed transition, or as a shake or
 * flash. The old screen in Globals::MGW is painted red and the new layers blue, so one pixel tells
 * which of the two is showing. Each test starts a run through mDraw, mDrawStart or mScrEfx and
 * reads the status, step count and tick rate it left in TIME. The tests then call
 * DrawTransitionFrame and EndTransitionPicture themselves, so the timer need not fire and any step
 * can be examined alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/PrScreen.h"
#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "support/Colours.h"
#include "support/GameFixture.h"
#include "support/ShowingWindow.h"
#include "ui/PrMenuItem.h"

namespace {
namespace winmaindrawtest {

using testsupport::Argb;
using testsupport::kBlue;
using testsupport::kRed;

class WinMainDrawTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Globals::WND = &shown;
    ASSERT_EQ(screen.Init(kW, kH), "");
    Globals::MGW.FillRect(0, 0, kW, kH, kRed);     // the old screen
    // The layers of the new screen: a blue background.
    screen.Lay[0].mFill(kBlue);
    screen.GWLays.FillRect(0, 0, kW, kH, kBlue);
  }
  // Globals::MGW outlives the fixture, so it is emptied here lest the next test start with this
  // one's picture.
  void TearDown() override {
    Globals::MGW = {};
    GameFixture::TearDown();
  }
  PrScreen& Settings() { return *ram.SCRN; }
  uint32_t Shown(int x, int y) const { return Globals::MGW.Pixel(x, y); }

  static constexpr int kW = 64;
  static constexpr int kH = 48;
  testsupport::ShowingWindow shown;
};

TEST_F(WinMainDrawTest, ImmediateDrawsShowTheNewScreenAndGoOn) {
  struct Row {
    const char* what;
    int32_t rate;
    bool skipping;
    int32_t effect;
    bool useQT;
  };
  // Each row has its own reason for drawing at once; the last has a normal rate and no skipping,
  // so only its effect number can be the cause.
  const Row rows[] = {{"rate 0", 0, false, 5, false},
                      {"skipping", 100, true, 5, false},
                      {"skipping a wipe", 100, true, 1, true},
                      {"a wipe we do not draw", 100, false, 999, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Settings().DrawEffRate = r.rate;
    ram.MENU->kNextRead = r.skipping;
    Globals::MGW.FillRect(0, 0, kW, kH, kRed);
    // A status other than Idle beforehand, so that the check for Idle proves mDraw set it.
    shown.TIME.mStatus = PresentStatus::ClickWaitCursor;
    shown.calls.clear();
    EXPECT_TRUE(shown.mDraw(r.effect, 100, r.useQT));
    EXPECT_EQ(shown.TIME.mStatus, PresentStatus::Idle);
    EXPECT_EQ(Shown(0, 0), Argb(kBlue));
    EXPECT_EQ(Shown(kW - 1, kH - 1), Argb(kBlue));
    EXPECT_EQ(shown.calls, std::vector<std::string>{"RefScr"});
  }
}

TEST_F(WinMainDrawTest, OwnTransitionRunsItsStepsOnTheTimer) {
  // False means a run was started and the picture is still to come; true, as in the test above,
  // means it is already shown.
  EXPECT_FALSE(shown.mDraw(1, 0, false));
  EXPECT_EQ(shown.TIME.mStatus, PresentStatus::Transition);
  EXPECT_TRUE(shown.TIME.mRunning);
  EXPECT_EQ(shown.TIME.mCntMax, 40);
  // Tick rates are in microseconds: 16000 is 16 ms a step, so 40 steps take 640 ms.
  EXPECT_EQ(shown.TIME.mTickRate, 16000.0);
  EXPECT_FALSE(shown.SeqQTable);
  EXPECT_EQ(shown.SeqVK->pEn, &screen.GWDraw);
  EXPECT_EQ(Shown(0, 0), Argb(kRed));  // nothing shown yet
  shown.DrawTransitionFrame(20);       // 64 div 40: a column a step
  EXPECT_EQ(Shown(19, 0), Argb(kBlue));
  EXPECT_EQ(Shown(20, 0), Argb(kRed));
  // At a column a step, 40 steps cannot cover 64 columns; the end picture supplies the rest.
  shown.EndTransitionPicture();
  EXPECT_EQ(shown.SeqVK->Efx, 0);
  EXPECT_EQ(Shown(kW - 1, kH - 1), Argb(kBlue));
  EXPECT_TRUE(shown.SeqVK->pSt.IsNull());  // nothing is held between runs
}

TEST_F(WinMainDrawTest, StandardWipeRuns48FramesOf10Ms) {
  EXPECT_FALSE(shown.mDraw(1, 999, true));
  EXPECT_EQ(shown.TIME.mStatus, PresentStatus::Transition);
  EXPECT_EQ(shown.TIME.mCntMax, 48);
  EXPECT_EQ(shown.TIME.mTickRate, 10000.0);
  EXPECT_TRUE(shown.SeqQTable);
  EXPECT_EQ(shown.SeqVK->pEn, &screen.GWDraw);
  shown.DrawTransitionFrame(0);
  EXPECT_EQ(Shown(0, 0), Argb(kRed));
  shown.DrawTransitionFrame(24);
  // Halfway through, the samples lie close to the two edges, which leaves the exact place of the
  // wipe's front open.
  EXPECT_EQ(Shown(2, 0), Argb(kBlue));
  EXPECT_EQ(Shown(kW - 2, 0), Argb(kRed));
  shown.DrawTransitionFrame(47);
  EXPECT_EQ(Shown(kW - 1, 0), Argb(kBlue));
  shown.EndTransitionPicture();
  EXPECT_EQ(Shown(kW - 1, kH - 1), Argb(kBlue));
  EXPECT_EQ(shown.SeqQT.Frames(), 0);  // nothing is held between runs
  // An own transition afterwards shows its own frames, not the wipe's.
  Globals::MGW.FillRect(0, 0, kW, kH, kRed);
  EXPECT_FALSE(shown.mDraw(2, 0, false));
  EXPECT_FALSE(shown.SeqQTable);
  shown.DrawTransitionFrame(20);  // the top half, whole rows
  // A wipe still in force would leave this right-hand column red at frame 20, as it did at frame
  // 24 above.
  EXPECT_EQ(Shown(kW - 1, 0), Argb(kBlue));
  EXPECT_EQ(Shown(0, kH - 1), Argb(kRed));
}

TEST_F(WinMainDrawTest, StartWithRateZeroEndsAtOnceOnTheEndPicture) {
  Settings().DrawEffRate = 0;
  const platform::Picture end = platform::NewVKPicture(kW, kH, {0, 255, 0});
  shown.TIME.mStatus = PresentStatus::ChoiceAppearing;
  // Unlike mDraw, mDrawStart leaves the status to its caller. With rate 0 it also drops the
  // requested effect 119 to 0 and allows no steps.
  shown.mDrawStart(119, Globals::MGW, end, 0);
  EXPECT_EQ(shown.TIME.mStatus, PresentStatus::ChoiceAppearing);  // the caller's
  EXPECT_EQ(shown.TIME.mCntMax, 0);
  EXPECT_EQ(shown.TIME.mTickRate, 1000.0);
  EXPECT_EQ(shown.SeqVK->Efx, 0);
  shown.EndTransitionPicture();
  EXPECT_EQ(Shown(5, 5), 0xFF00FF00u);
}

TEST_F(WinMainDrawTest, FadeShowsWhatIsDrawnIntoTheNewScreenMeanwhile) {
  EXPECT_FALSE(shown.mDraw(702, 0, false));
  // The run's pEn points at GWDraw itself, so paint added after the start still reaches the later
  // frames.
  screen.GWDraw.FillRect(0, 0, 1, 1, {0, 255, 0});  // a layer moved on
  shown.DrawTransitionFrame(6);                      // level 32: mostly the new screen
  // The new screen weighs 224 of 256 parts: 255 * 224 / 256 is 223, or 0xDF. The mask leaves out
  // the channels not under test.
  EXPECT_EQ(Shown(0, 0) & 0xFF00FF00u, 0xFF00DF00u);
  EXPECT_EQ(Shown(1, 0) & 0xFF0000FFu, 0xFF0000DFu);
}

TEST_F(WinMainDrawTest, AnEndPictureThatGoesAwayIsKept) {
  {
    // This picture leaves scope before the first frame, so the run must keep its pixels alive by
    // itself.
    const platform::Picture passing = platform::NewVKPicture(kW, kH, {0, 255, 0});
    shown.mDrawStart(1, Globals::MGW, passing, 0);
  }
  for (int32_t n = 0; n < shown.TIME.mCntMax; ++n) shown.DrawTransitionFrame(n);
  EXPECT_EQ(Shown(0, 0), 0xFF00FF00u);
  shown.EndTransitionPicture();
  EXPECT_EQ(Shown(kW - 1, kH - 1), 0xFF00FF00u);
}

TEST_F(WinMainDrawTest, TextHidesBeforeTheDrawUnlessItStays) {
  for (bool stays : {false, true}) {
    SCOPED_TRACE(stays ? "stays" : "hides");
    screen.LT[0].Vis = true;
    screen.LT[0].VisTxt = screen.LT[1].VisTxt = true;
    // Only the first layer's flag is set, yet it decides for both layers' text.
    screen.LT[0].TxtStay = stays;
    shown.mDraw(1, 0, false);
    EXPECT_EQ(screen.LT[0].VisTxt, stays);
    EXPECT_EQ(screen.LT[1].VisTxt, stays);
  }
}

TEST_F(WinMainDrawTest, ShakeAndFlashRunsAt80Ms) {
  struct Row {
    int32_t kind, shake, flashes;
    bool skipping;
    PresentStatus::Code status;
    int32_t steps, rate;
  };
  // A flash takes two steps, so 3 flashes give 6. A shake of size 0 gives -1, and skipping leaves
  // the status Idle with no steps.
  const Row rows[] = {
      {0, 16, 0, false, PresentStatus::Shake, 7, 80},
      {0, 1, 0, false, PresentStatus::Shake, 1, 80},
      {0, 2, 0, false, PresentStatus::Shake, 1, 80},
      {0, 5, 0, false, PresentStatus::Shake, 3, 80},
      {0, 0, 0, false, PresentStatus::Shake, -1, 80},
      {1, 0, 3, false, PresentStatus::Flash, 6, 80},
      {1, 0, 0, false, PresentStatus::Flash, 0, 80},
      {0, 16, 0, true, PresentStatus::Idle, 0, 1},
      {1, 0, 3, true, PresentStatus::Idle, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << r.kind << " shake " << r.shake << " flashes "
                                    << r.flashes << " skipping " << r.skipping);
    Settings().SFXShake = r.shake;
    Settings().SFXFlash = r.flashes;
    Settings().SFXColor = {9, 8, 7};
    ram.MENU->kNextRead = r.skipping;
    // Back to black for each row, or the colour of an earlier flash would still be there.
    shown.ForeColor = {0, 0, 0};
    shown.mScrEfx(r.kind);
    EXPECT_EQ(shown.TIME.mStatus, r.status);
    EXPECT_EQ(shown.TIME.mCntMax, r.steps);
    EXPECT_EQ(shown.TIME.mTickRate, r.rate * 1000.0);
    // Even a flash count of 0 takes the flash colour; a shake or a skipped flash leaves the colour
    // alone.
    const bool flashing = r.kind == 1 && !r.skipping;
    const platform::Color fore = flashing ? platform::Color{9, 8, 7} : platform::Color{0, 0, 0};
    EXPECT_EQ(shown.ForeColor, fore);
  }
}

// Whatever a save holds for the shake's size or the flashes, neither runs longer than the
// greatest a scenario can set: 127 and 128 steps of 80 ms, about ten seconds.
TEST_F(WinMainDrawTest, NoSavedShakeOrFlashRunsPastTenSeconds) {
  constexpr int64_t kLongestMs = 128 * 80;
  const std::string defaults = PrScreen().SaveEnc();
  int64_t longest[2] = {0, 0};
  for (int32_t saved = 0; saved <= 65535; ++saved) {
    // The payload is rebuilt from the defaults on each pass, so only the two overwritten fields
    // differ.
    MemoryBlock payload = EncodingLib::EnLoad(defaults);
    payload.SetUInt16(2, uint16_t(saved));
    payload.SetUInt16(6, uint16_t(saved));
    ASSERT_EQ(Settings().SaveDec(EncodingLib::EnSave(payload)), "");
    for (int32_t kind : {0, 1}) {
      shown.mScrEfx(kind);
      const int64_t ms = int64_t(shown.TIME.mCntMax) * int64_t(shown.TIME.mTickRate / 1000.0);
      longest[kind] = std::max(longest[kind], ms);
    }
  }
  // Equality shows that the limit is reached as well as kept: 127 * 80 is 10160 ms, and 128 * 80
  // is 10240 ms, which is 64 flashes of two steps.
  EXPECT_EQ(longest[0], 127 * 80) << "shake";
  EXPECT_EQ(longest[1], kLongestMs) << "flash";
}

}  // namespace winmaindrawtest
}  // namespace
