#include <gtest/gtest.h>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "ui/PrMenuItem.h"

namespace {

// The Shift half of the test asks the keyboard, which a headless run never holds down.
TEST(IsSkipping, EitherSkipModeCountsAutoModeDoesNot) {
  MemoryMgr ram;
  Globals::RAM = &ram;
  struct Case { bool nextSel, nextRead, autoMode, skipping; };
  const Case cases[] = {{false, false, false, false}, {true, false, false, true},
                        {false, true, false, true},   {true, true, false, true},
                        {false, false, true, false}};
  for (const Case& c : cases) {
    ram.MENU->kNextSel = c.nextSel;
    ram.MENU->kNextRead = c.nextRead;
    ram.MENU->kAuto = c.autoMode;
    EXPECT_EQ(Globals::IsSkipping(), c.skipping) << c.nextSel << c.nextRead << c.autoMode;
  }
  Globals::RAM = nullptr;
  EXPECT_FALSE(Globals::IsSkipping());
}

}  // namespace
