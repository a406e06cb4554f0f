/*
 * Checks the default settings of a PrMenuItem and how its two resets treat the three running
 * modes. WithModes builds an item with chosen modes on, a reset runs on it, and ModesOf reads the
 * modes back so that one comparison covers all three. ResetAllSkip clears them whatever the
 * preferences say, while ResetSkip obeys SkpResetNext and SkpResetAuto.
 */
#include "ui/PrMenuItem.h"

#include <gtest/gtest.h>

#include "app/Globals.h"
#include "player/WinMain.h"

namespace {

TEST(PrMenuItem, Defaults) {
  const PrMenuItem m;
  EXPECT_TRUE(m.SkpAccept);
  EXPECT_FALSE(m.SkpReadWait);
  EXPECT_EQ(m.SkpAutoWait, 20);
  EXPECT_FALSE(m.SkpAutoAsLen);
  EXPECT_FALSE(m.SkpResetAuto);
  EXPECT_TRUE(m.SkpResetNext);
  EXPECT_FALSE(m.kAuto || m.kNextRead || m.kNextSel);
  EXPECT_FALSE(m.TitleEnabled || m.LoadEnabled || m.SaveEnabled || m.BackDisabled);
}

// The three modes as auto, skip to the next choice, skip read text.
struct Modes {
  bool kAuto, kNextSel, kNextRead;
  friend bool operator==(const Modes&, const Modes&) = default;
};

PrMenuItem WithModes(Modes on) {
  PrMenuItem m;
  m.kAuto = on.kAuto;
  m.kNextSel = on.kNextSel;
  m.kNextRead = on.kNextRead;
  return m;
}

Modes ModesOf(const PrMenuItem& m) { return {m.kAuto, m.kNextSel, m.kNextRead}; }

TEST(PrMenuItem, ResetAllSkipTurnsEveryModeOffAndNothingElse) {
  for (Modes on : {Modes{true, true, true}, Modes{true, false, false}, Modes{false, false, true},
                   Modes{false, false, false}}) {
    PrMenuItem m = WithModes(on);
    // Both settings default to true, so a reset that restored the defaults would fail the checks
    // below.
    m.SkpResetNext = false;
    m.SkpAccept = false;
    m.ResetAllSkip();
    EXPECT_EQ(ModesOf(m), (Modes{false, false, false}));
    EXPECT_FALSE(m.SkpResetNext);
    EXPECT_FALSE(m.SkpAccept);
  }
}

// The menus show the modes with check marks, so turning them all off refreshes the menus.
TEST(PrMenuItem, ResetAllSkipRefreshesTheMenus) {
  struct CountingWindow : WinMain {
    void EnableMenuItems() override { ++refreshed; }
    int refreshed = 0;
  } window;
  // The counting window is local to this test, so the global pointer must be put back before it
  // goes out of scope.
  WinMain* saved = Globals::WND;
  Globals::WND = &window;
  PrMenuItem m = WithModes({true, true, true});
  m.ResetAllSkip();
  EXPECT_EQ(window.refreshed, 1);
  Globals::WND = nullptr;
  m.ResetAllSkip();  // no window: nothing to refresh
  Globals::WND = saved;
  EXPECT_EQ(window.refreshed, 1);
}

TEST(PrMenuItem, ResetSkipFollowsThePreferences) {
  // resetNext clears both skip modes and resetAuto clears only auto, independently: {true, false,
  // true} with resetNext alone leaves {true, false, false}.
  struct Case { Modes before; bool resetNext, resetAuto; Modes after; };
  const Case cases[] = {
      {{false, true, false}, true, false, {false, false, false}},
      {{false, false, true}, true, false, {false, false, false}},
      {{false, true, true}, false, true, {false, true, true}},   // skipping goes on
      {{true, false, false}, true, false, {true, false, false}},  // auto goes on
      {{true, false, false}, false, true, {false, false, false}},
      {{true, true, false}, false, true, {false, true, false}},
      {{true, true, true}, true, true, {false, false, false}},
      {{true, false, true}, true, false, {true, false, false}},
  };
  for (const Case& c : cases) {
    PrMenuItem m = WithModes(c.before);
    m.SkpResetNext = c.resetNext;
    m.SkpResetAuto = c.resetAuto;
    m.ResetSkip();
    // The flags print as digits, so a failure in the third case reads "011 next 0 auto 1".
    EXPECT_EQ(ModesOf(m), c.after) << c.before.kAuto << c.before.kNextSel << c.before.kNextRead
                                   << " next " << c.resetNext << " auto " << c.resetAuto;
  }
}

}  // namespace
