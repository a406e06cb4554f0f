// Layers that move on the real main window's clock through a transition and a timed wait. A
// save made as the transition ends, as the wait ends and at later moments of the click wait
// after them loads to the same layers, which then go on as played, tick for tick.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "files/SaveLocal.h"
#include "player/PresentStatus.h"
#include "support/DifferingPixels.h"
#include "support/LoopFixture.h"
#include "support/ScreenFixture.h"
#include "support/TempDir.h"
#include "vm/Opcodes.h"

namespace {
namespace motionafterloadtest {

using testsupport::DifferingPixels;

class MotionAfterLoadTest : public testsupport::LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    App::Root = platform::FolderItem(dir.Path());
    DeclareGame();
    const platform::Color colours[] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    for (int k = 0; k < 4; ++k) {
      dir.Write("data/f" + std::to_string(k) + ".ppm", testsupport::Plain(6, 5, colours[k]));
    }
    ASSERT_EQ(files.Init(platform::FolderItem(dir.Path())), "");
  }

  // An animation forward and back on layer 3 and a looping scroll on layer 4, then a
  // transition of `effect` over 200 ms, a wait of 70 ms and a click wait.
  void PlayScene(int32_t effect) {
    ObjLayer& anim = screen.Lay[3];
    anim.mClear();
    anim.pTrs = false;
    for (int k = 0; k < 4; ++k) ASSERT_EQ(anim.mLoad(k, "f" + std::to_string(k) + ".ppm"), "");
    anim.Pos.Left = anim.Pos.Top = 3;
    ObjLayer& scroll = screen.Lay[4];
    scroll.mClear();
    scroll.pTrs = false;
    ASSERT_EQ(scroll.mLoad(0, "f3.ppm"), "");
    scroll.Pos.Left = 30;
    scroll.Pos.Top = 20;
    asmb::Program p;
    p.Anchor("scene.txt@").Rec(Opcodes::kLayerSelect, asmb::Num(3));
    p.Rec(Opcodes::kAnimFrameTime, asmb::Num(3))
        .Rec(Opcodes::kAnimLoop, asmb::Num(1))
        .Rec(Opcodes::kAnimStartChance, asmb::Num(100))
        .Rec(Opcodes::kAnimReverse, asmb::Num(1))
        .Rec(Opcodes::kAnimReset)
        .Rec(Opcodes::kAnimPlay, asmb::Num(1));
    p.Rec(Opcodes::kLayerSelect, asmb::Num(4))
        .Rec(Opcodes::kScrollStepTime, asmb::Num(2))
        .Rec(Opcodes::kScrollLoop, asmb::Num(1))
        .Rec(Opcodes::kScrollDx, asmb::SignedBaseHundred(-3))
        .Rec(Opcodes::kScrollDy, asmb::SignedBaseHundred(1))
        .Rec(Opcodes::kScrollSteps, asmb::Num(5))
        .Rec(Opcodes::kScrollReset)
        .Rec(Opcodes::kScrollPlay, asmb::Num(1));
    p.Rec(Opcodes::kEvalA, asmb::Num(20)).Rec(Opcodes::kDraw, asmb::Num(effect));
    p.Rec(Opcodes::kWait, asmb::Num(7)).Rec(Opcodes::kWaitClick, asmb::Num(0));
    p.Rec(Opcodes::kHalt);
    Scenario(p);
    ram.SAVE->SetResume(0);
    vm.Main();
  }
  // Ticks a millisecond at a time until the window's status is `status` (or no longer is, when
  // `leaving`); false when that never comes.
  bool TickUntil(int32_t status, bool leaving) {
    for (int ms = 0; ms < 5000; ++ms) {
      if ((loop.Status == status) != leaving) return true;
      TickAfter(1);
    }
    return false;
  }
  // The layer picture after each of `ticks` (milliseconds apart).
  std::vector<platform::Picture> Layers(const std::vector<double>& ticks) {
    std::vector<platform::Picture> shown;
    for (const double ms : ticks) {
      TickAfter(ms);
      shown.push_back(screen.GWLays.Copy(0, 0, screen.GWLays.Width(), screen.GWLays.Height()));
    }
    return shown;
  }

  testsupport::TempDir dir;
};

TEST_F(MotionAfterLoadTest, ASaveAtATransitionsEndOrAWaitsGoesOnAsPlayed) {
  const struct {
    const char* moment;
    int32_t status;  // reached (or left) when the save is made, then `later` ms more
    bool leaving;
    int later;
  } moments[] = {
      {"the transition's end", PresentStatus::Transition, true, 0},
      {"the wait's end", PresentStatus::ClickWait, false, 0},
      {"5 ms into the click wait", PresentStatus::ClickWait, false, 5},
      {"23 ms into the click wait", PresentStatus::ClickWait, false, 23},
  };
  const std::vector<double> ticks = {1, 1, 9, 13, 1, 30, 10, 20, 3, 17, 40, 1};
  for (const int32_t effect : {1, 702}) {
    for (const auto& m : moments) {
      SCOPED_TRACE(std::string(m.moment) + ", effect " + std::to_string(effect));
      PlayScene(effect);
      ASSERT_TRUE(TickUntil(PresentStatus::Transition, false)) << "the transition runs";
      ASSERT_TRUE(TickUntil(m.status, m.leaving));
      RunFor(m.later);
      const double moment = App::Time();
      screen.RefLay(0, 0, kScreenWidth, kScreenHeight);
      const platform::Picture atSave = screen.GWLays.Copy(0, 0, kScreenWidth, kScreenHeight);
      ASSERT_EQ(ram.SAVE->SaveMemToBuf(), "");
      const std::string saved = ram.SAVE->BufSave;
      const std::vector<platform::Picture> played = Layers(ticks);

      platform::TestClock::Set(moment);
      ram.SAVE->BufLoad = MemoryBlock::FromBytes(saved);
      ASSERT_EQ(ram.SAVE->LoadBufToMem(false), "");
      screen.RefLay(0, 0, kScreenWidth, kScreenHeight);
      EXPECT_EQ(DifferingPixels(screen.GWLays, atSave), 0) << "pixels apart at the load";
      const std::vector<platform::Picture> loaded = Layers(ticks);
      for (size_t k = 0; k < ticks.size(); ++k) {
        EXPECT_EQ(DifferingPixels(loaded[k], played[k]), 0) << "pixels apart after tick " << k + 1;
      }
    }
  }
  EXPECT_TRUE(errors.empty());
}

}  // namespace motionafterloadtest
}  // namespace
