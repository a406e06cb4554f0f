// The game that uses every command class, played: the machine runs its settings and its
// scenarios in development mode. The main window records every display command; this test
// plays the presentation loop's part, ending each timed state as the step timer would, and
// the player's, choosing an item at every choice and typing a name into the input window.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "player/PresentStatus.h"
#include "screen/TextRenderingLib.h"
#include "support/ModalDriver.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace everycommandruntest {

using Lines = std::vector<std::string>;

class EveryCommandRunTest : public driver::GameFolderFixture {
 protected:
  // Picks the item to choose from the labels of a choice.
  using Chooser = std::function<size_t(const Lines& labels)>;

  void SetUp() override {
    GameFolderFixture::SetUp();
    ASSERT_EQ(driver::CopyFixtureGame("every", dir.Path()), "");
    App::Root = platform::FolderItem(dir.Path());
    dev.InstallJumpCompiler(vm, events);
  }

  // The settings, up to the end of setting.txt and the jump into the start scenario; the
  // window title's short wait makes them two runs.
  void RunSettings() {
    ASSERT_EQ(vm.Jump("setting.txt"), "");
    for (int run = 0; run < 4 && !MainBank().Anc.count("start.txt@top"); ++run) {
      vm.Main();
      ASSERT_EQ(errors, Lines{});
    }
    ASSERT_EQ(MainBank().Anc.count("start.txt@top"), 1u);
    ASSERT_EQ(vm.tLine, 0);
    window.calls.clear();
  }

  // Ends the state the window waits in, as the step timer ends it, and resumes the machine.
  void Resume(const Chooser& choose) {
    switch (window.Status) {
      case 11:  // the fade out of a load
        window.Status = PresentStatus::Restoring;
        window.MenuLoadCompleted();
        break;
      case 12:  // the fade out to the title, which runs the title scenario itself
        window.Status = PresentStatus::Idle;
        window.MenuTitleCompleted();
        return;
      case 13:  // a button choice has appeared
      case 30:
        Choose(choose);
        break;
      default: break;
    }
    window.Status = PresentStatus::Idle;
    vm.Main();
  }

  void Choose(const Chooser& choose) {
    Lines labels;
    for (const ObjSelButton& item : controls.SelB) {
      labels.push_back(TextRenderingLib::TSeqGetRawTxt(&item.tSeq));
    }
    ASSERT_FALSE(labels.empty()) << "a choice without items";
    const size_t pick = choose(labels);
    chosen.push_back(labels.at(pick));
    controls.SelBIndex = controls.SelB[pick].ID;
    controls.SelbDeleteAll();
  }

  // Plays until the machine stands in `file` or fails; false when it never got there.
  bool PlayInto(const std::string& file, const Chooser& choose) {
    for (int resume = 0; resume < 400 && errors.empty() && !App::Qing; ++resume) {
      Resume(choose);
      seen.insert(window.calls.begin(), window.calls.end());
      window.calls.clear();
      if (vm.SNA.CurPtr.File() == file) return true;
    }
    return false;
  }

  // The kinds of display commands seen, without their arguments.
  std::set<std::string> Kinds() const {
    std::set<std::string> kinds;
    for (const std::string& call : seen) kinds.insert(call.substr(0, call.find(' ')));
    return kinds;
  }

  int32_t Int(std::string_view name) { return vm.cV.vInt.at(size_t(vm.cV.vIndex(name, false))); }
  std::string Str(std::string_view name) {
    return vm.cV.vStr.at(size_t(vm.cV.vIndex(name, false)));
  }

  Lines chosen;
  std::set<std::string> seen;
};

// The name typed into the input window, and what the window asked.
testsupport::ModalDriver::Answer TypeName(Lines& prompts) {
  return [&prompts](platform::DialogWindow& w) {
    prompts.push_back(w.StaticText());
    w.TypeText("花子");
    w.PressButton(0);
  };
}

// "続ける" where a choice offers it, else the first item.
size_t GoOn(const Lines& labels) {
  const auto found = std::find(labels.begin(), labels.end(), "続ける");
  return found == labels.end() ? 0 : size_t(found - labels.begin());
}

TEST_F(EveryCommandRunTest, TheSettingsAndTheStartScenarioRunToTheFirstDisplayInstruction) {
  RunSettings();
  vm.Main();
  EXPECT_EQ(errors, Lines{});
  // The first draw hides the message windows first; before it only the windows that the
  // scenario rebuilt were shown again.
  ASSERT_FALSE(window.calls.empty());
  EXPECT_EQ(window.calls.back(), "mMesHide");
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "RefWin"),
            long(window.calls.size()) - 1);
  window.calls.clear();
  vm.Main();
  EXPECT_EQ(window.calls, Lines{"mDraw 1 30 0"});
  EXPECT_EQ(Int("%count"), 2);
  EXPECT_EQ(Str("$who"), "太郎さん");
  EXPECT_EQ(screen.LT[0].Left, 20) << "the body window stands where the scenario put it";
  EXPECT_FALSE(screen.Lay[1].Img.Pct.empty()) << "the background layer holds its picture";
}

TEST_F(EveryCommandRunTest, EveryCommandOfTheStartScenarioRunsThroughToTheTitle) {
  Lines prompts;
  testsupport::ModalDriver driver({TypeName(prompts)});
  RunSettings();
  ASSERT_TRUE(PlayInto("title.txt", GoOn)) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(errors, Lines{});
  EXPECT_EQ(cautions, Lines{});
  EXPECT_EQ(prompts, Lines{"名前を入れてください"});
  EXPECT_EQ(Str("$name"), "花子");
  EXPECT_EQ(Int("%answer"), 1) << "はい";
  EXPECT_EQ(Int("%choice"), 1) << "the first button";
  EXPECT_EQ(chosen, (Lines{"右へ進む", "一つ目のボタン", "はい", "先へ進む", "続ける", "続ける"}));
  EXPECT_EQ(Kinds(), (std::set<std::string>{"RefWin", "VideoApplyWindow",
                                            "mClick", "mDraw", "mDrawStart", "mMesHide",
                                            "mMesText", "mScrEfx", "mWait"}));

  // The title screen: its last item ends the game.
  const Chooser quit = [](const Lines& labels) { return labels.size() - 1; };
  for (int resume = 0; resume < 10 && !App::Qing; ++resume) Resume(quit);
  EXPECT_TRUE(App::Qing);
  EXPECT_EQ(chosen.back(), "おわる");
  EXPECT_EQ(errors, Lines{});
}

TEST_F(EveryCommandRunTest, TheLoadScreenLoadsTheQuickSaveAndTheGameGoesOnFromIt) {
  Lines prompts;
  testsupport::ModalDriver driver({TypeName(prompts), TypeName(prompts)});
  RunSettings();
  int loads = 0;
  const Chooser loadOnce = [&](const Lines& labels) {
    const auto load = std::find(labels.begin(), labels.end(), "ロード");
    if (load != labels.end() && loads++ == 0) return size_t(load - labels.begin());
    return GoOn(labels);
  };
  ASSERT_TRUE(PlayInto("menu.txt", loadOnce)) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(vm.SNA.CurPtr.Anc, "menu.txt@load");
  ASSERT_TRUE(PlayInto("start.txt", loadOnce)) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(errors, Lines{});
  EXPECT_EQ(Str("$name"), "") << "the quick save was made before the name was typed";
  ASSERT_TRUE(PlayInto("title.txt", loadOnce)) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(prompts.size(), 2u) << "the game asked for the name again after the load";
  EXPECT_EQ(cautions, Lines{});
}

}  // namespace everycommandruntest
}  // namespace
