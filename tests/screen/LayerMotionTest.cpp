// The step clock shared by a layer's animation and scroll, and the frames and places they
// step through, worked out from the state tables of the animation and the scroll.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/LpAnimation.h"
#include "screen/LpScroll.h"
#include "support/GameFixture.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace layermotiontest {

using testsupport::GameFixture;

TEST(SuperAnimeTest, AStepIsDueOnlyAfterMoreThanItsTimeAndRestartsTheClock) {
  struct Case {
    const char* name;
    bool ena;
    int32_t fTime;
    double lastSec;
    double now;
    bool due;
  };
  const Case cases[] = {
      {"stopped", false, 0, 0, 1e9, false},
      {"no time passed", true, 0, 5000, 5000, false},
      {"any time passed with step time 0", true, 0, 5000, 5000.5, true},
      {"exactly the step time", true, 50, 1000, 51000, false},
      {"just over the step time", true, 50, 1000, 51001, true},
      {"a fresh clock is due at once", true, 50, 0, 50001, true},
      {"negative step time", true, -10, 1000, 1000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LpScroll clock;
    clock.Ena = c.ena;
    clock.fTime = c.fTime;
    clock.LastSec = c.lastSec;
    EXPECT_EQ(clock.IsExec(c.now), c.due);
    EXPECT_EQ(clock.LastSec, c.due ? c.now : c.lastSec);
  }
}

class AnimationTest : public GameFixture {
 protected:
  // The frame each step shows ("-" when it shows the same as the step before), stepping as
  // the layer does: the frame is shown when it differs from the last one, then NextValue.
  static std::string Frames(LpAnimation& an, int steps) {
    std::string shown;
    for (int i = 0; i < steps && an.Ena; ++i) {
      shown += an.Idx != an.CountLast ? std::to_string(an.Idx) : "-";
      an.NextValue();
    }
    return shown;
  }
  static LpAnimation Running(int32_t last, int32_t rate, bool looping, bool reverse) {
    LpAnimation an;
    an.Ena = true;
    an.iMx = last;
    an.NextRate = rate;
    an.Looping = looping;
    an.Reverse = reverse;
    return an;
  }
};

TEST_F(AnimationTest, FramesOfCyclesForwardAndBack) {
  struct Case {
    const char* name;
    bool looping;
    bool reverse;
    std::string frames;
  };
  const Case cases[] = {
      {"looping", true, false, "012301230123"},
      {"looping and reversing", true, true, "0123210-123210-"},
      {"once", false, false, "0123"},
      {"once, reversing", false, true, "0123210"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LpAnimation an = Running(3, 100, c.looping, c.reverse);
    EXPECT_EQ(Frames(an, int(c.frames.size())), c.frames);
  }
}

TEST_F(AnimationTest, AnAnimationPlayedOnceStopsShowingItsLastFrameAndStartsAgainAtZero) {
  LpAnimation an = Running(3, 100, false, false);
  EXPECT_EQ(Frames(an, 20), "0123");
  EXPECT_FALSE(an.Ena);
  EXPECT_EQ(an.Idx, 0);
  EXPECT_EQ(an.CountLast, 3);  // frame 3 stays on the screen
  EXPECT_EQ(an.Steps, 0);
  an.Ena = true;
  EXPECT_EQ(Frames(an, 1), "0");
}

TEST_F(AnimationTest, ChanceZeroStartsOnlyWithTheVoice) {
  LpAnimation an = Running(2, 0, true, false);
  EXPECT_EQ(Frames(an, 5), "0----");
  an.StartLipSync(true);  // no voice sync: ignored
  EXPECT_EQ(Frames(an, 2), "--");
  EXPECT_FALSE(an.EnaVoice);

  an.VoiceSync = true;
  an.StartLipSync(true);
  EXPECT_TRUE(an.EnaVoice);
  EXPECT_EQ(Frames(an, 5), "-120-");
}

TEST_F(AnimationTest, WithVoiceSyncRunsStartOnlyWhileTheVoicePlays) {
  LpAnimation an = Running(1, 100, true, false);
  an.VoiceSync = true;
  EXPECT_EQ(Frames(an, 3), "0--");
  an.StartLipSync(true);
  an.Steps = 0;  // only the chance may start runs now
  EXPECT_EQ(Frames(an, 4), "-101");
  an.StartLipSync(false);
  EXPECT_FALSE(an.EnaVoice);
  EXPECT_EQ(Frames(an, 3), "0--");  // the run in progress ends; no new one starts
}

TEST_F(AnimationTest, ATurnBelowFrameZeroEndsTheCycleInTheSameStep) {
  // The last frame is 0 (frames added after the reset): the turn lands on -1.
  LpAnimation an = Running(0, 100, false, true);
  an.NextValue();
  EXPECT_EQ(an.Idx, 0);
  EXPECT_EQ(an.Steps, 0);
  EXPECT_FALSE(an.Ena);
}

// A step from the ends of the frames a number holds goes as from any frame past the last or
// below 0: forward past the last the run turns or ends, back below 0 it ends, and no step
// passes through the other end of the numbers.
TEST_F(AnimationTest, AStepFromTheLargestOrSmallestFrameTurnsOrEndsTheRun) {
  const struct {
    const char* name;
    int32_t idx;
    int32_t steps;
    bool reverse;
    int32_t nextIdx;
    int32_t nextSteps;
    bool running;
  } cases[] = {
      {"forward from the largest", INT32_MAX, 1, false, 0, 0, false},
      {"forward from the largest, reversing", INT32_MAX, 1, true, 2, -1, true},
      {"back from the smallest", INT32_MIN, -1, true, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LpAnimation an = Running(3, 0, false, c.reverse);
    an.Idx = c.idx;
    an.Steps = c.steps;
    an.NextValue();
    EXPECT_EQ(an.CountLast, c.idx);
    EXPECT_EQ(an.Idx, c.nextIdx);
    EXPECT_EQ(an.Steps, c.nextSteps);
    EXPECT_EQ(an.Ena, c.running);
  }
}

TEST_F(AnimationTest, LipSyncTurnsABackwardRunForward) {
  LpAnimation an = Running(3, 0, true, true);
  an.VoiceSync = true;
  an.StartLipSync(true);
  EXPECT_EQ(Frames(an, 5), "01232");  // turned at the last frame, now going back
  an.StartLipSync(true);
  EXPECT_EQ(Frames(an, 3), "123");  // from frame 1 forward again
}

// The layer steps the scroll: moved by the step, then back to the start when NextValue says.
std::vector<int32_t> Places(LpScroll& ar, int32_t left, int steps) {
  std::vector<int32_t> places;
  for (int i = 0; i < steps && ar.Ena; ++i) {
    left += ar.ScrX;
    if (ar.NextValue()) left = ar.OrgLeft;
    places.push_back(left);
  }
  return places;
}

TEST(LpScrollTest, PassesOfIMxPlusOneSteps) {
  struct Case {
    const char* name;
    int32_t steps;
    bool looping;
    std::vector<int32_t> places;
    bool running;
  };
  const Case cases[] = {
      {"looping", 2, true, {110, 120, 100, 110, 120, 100}, true},
      {"once", 2, false, {110, 120, 130}, false},
      {"looping without steps stays", 0, true, {100, 100, 100, 100, 100, 100}, true},
      {"once without steps moves once", 0, false, {110}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LpScroll ar;
    ar.Ena = true;
    ar.iMx = c.steps;
    ar.Looping = c.looping;
    ar.ScrX = 10;
    ar.OrgLeft = 100;
    EXPECT_EQ(Places(ar, 100, 6), c.places);
    EXPECT_EQ(ar.Ena, c.running);
  }
}

// A scroll played on after its pass without a reset counts no further than one past the longest
// pass, where every pass has ended: its next step ends it again, and no count wraps into a pass
// that never ends.
TEST(LpScrollTest, ACountPastEveryPassIsHeldAndEndsTheNextStep) {
  for (const int32_t count : {LpScroll::kCountHeld - 1, LpScroll::kCountHeld, INT32_MAX}) {
    SCOPED_TRACE(count);
    LpScroll ar;
    ar.Ena = true;
    ar.iMx = LpScroll::kStepsRange.high;
    ar.Idx = count;
    EXPECT_FALSE(ar.NextValue());
    EXPECT_EQ(ar.Idx, LpScroll::kCountHeld);
    EXPECT_FALSE(ar.Ena);
  }
}

}  // namespace layermotiontest
}  // namespace
