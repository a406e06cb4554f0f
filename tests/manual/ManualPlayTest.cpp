// Every example of the command manual played in the real machine, each in a small packaged
// game of its own (ExampleGame.h), until its end, a click wait or a choice and on: the test
// fails on any error or caution window. What a few entries promise of the screen or the save
// folder is held against what the example made. (The examples marked wrong are the compile
// test's: ManualExamplesTest.)

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ExampleGame.h"
#include "ExampleLibrary.h"
#include "ManualExamples.h"
#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/SaveLocal.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "ui/PrMenuItem.h"
#include "vm/VirtualMachine.h"

namespace {
namespace manualplaytest {

namespace fs = std::filesystem;
using manualplay::ExampleGame;

// What the game writes (its folder, the archive's temporary copies) goes below the build's
// folder for what tests write.
class TestOutputAsTemporaryFolder : public testing::Environment {
 public:
  void SetUp() override { setenv("TMPDIR", VELKOR_TEST_OUTPUT_DIR, 1); }
};
const testing::Environment* const kOutput =
    testing::AddGlobalTestEnvironment(new TestOutputAsTemporaryFolder);

const fs::path kManual = fs::path(VELKOR_TESTS_DIR) / ".." / "man";
// Displays played: past the longest example's clicks, choices and transitions.
constexpr int kTurns = 24;
// Steps of the timer at each display: a transition or a line of typing runs to its end.
constexpr int kFramesPerDisplay = 48;
constexpr uint32_t kBlackPixel = 0xFF000000;

std::vector<ManualExample> PlayableExamples() {
  std::vector<ManualExample> all;
  std::vector<ManualExample> playable;
  const std::string error = ManualExamples::All(kManual, all);
  if (!error.empty()) {
    ManualExample broken;
    broken.where = error;
    return {broken};
  }
  for (ManualExample& example : all) {
    if (!example.wrong) playable.push_back(std::move(example));
  }
  return playable;
}

bool Uses(const ManualExample& example, std::string_view command) {
  return example.text.find(command) != std::string::npos;
}

// A promise of the manual about what an example of some command leaves: "" when it holds.
struct Promise {
  std::string_view command;  // the examples that use it
  std::function<std::string(ExampleGame&)> check;
};

// The box's last pixel inside, bottom right: under a box over a picture, the picture shows.
std::string BoxShowsWhatIsUnder(ExampleGame& game) {
  ScreenMgr& screen = game.Game().Screen();
  const ObjLayer& box = screen.Lay[size_t(screen.ActLay)];
  screen.RefLay(0, 0, ExampleGame::kScreenWidth, ExampleGame::kScreenHeight);
  const int x = box.Pos.Left + box.Img.Width() - 2;
  const int y = box.Pos.Top + box.Img.Height() - 2;
  return screen.GWLays.Pixel(x, y) == kBlackPixel ? "the box hides what lies under it" : "";
}

// The layer selected last shows its picture whole: unmasked, as a plain picture is loaded.
std::string LayerShowsWholePicture(ExampleGame& game) {
  const ObjLayer& layer = game.Game().Screen().Lay[size_t(game.Game().Screen().ActLay)];
  const PictureEx* frame = layer.Img.Current();
  if (frame == nullptr) return "the layer holds no picture";
  return layer.pTrs || !frame->pAch.IsNull() ? "the layer cuts the picture into picture and mask"
                                             : "";
}

// Every menu button made can be pressed where the example has brought the game.
std::string MenuButtonsWork(ExampleGame& game) {
  const PrMenuItem& menu = *game.Game().Memory().MENU;
  for (const ObjSelButton& button : Globals::CTL->MenB) {
    if (!menu.IsEnabled(button.MnCmd)) {
      return "the menu button of command " + std::to_string(button.MnCmd) + " is dead";
    }
  }
  return "";
}

// The save's thumbnail that a button shows as its icon fits inside the button.
std::string ThumbnailFitsButton(ExampleGame& game) {
  const platform::Picture& thumbnail = game.Game().Memory().SAVE->LBuf.Pct;
  const bool fits = thumbnail.Width() <= manualplay::kButtonCellWidth &&
                    thumbnail.Height() <= manualplay::kButtonCellHeight;
  return fits ? "" : "a thumbnail of " + std::to_string(thumbnail.Width()) + " x " +
                         std::to_string(thumbnail.Height()) + " overflows the button";
}

const Promise kPromises[] = {
    // The save the player named save1 is found.
    {"*loadbuffer =",
     [](ExampleGame& game) {
       return game.Game().Memory().SAVE->LBuf.Status ? "" : "the load buffer found no save";
     }},
    {"*menu.button.set",
     [](ExampleGame&) {
       return Globals::CTL->MenBGetVisibleAll() ? "" : "no menu button shows";
     }},
    {"*menu.button.set", MenuButtonsWork},
    {"newbox", BoxShowsWhatIsUnder},
    {"load.nomask", LayerShowsWholePicture},
    {"*b.icon =", ThumbnailFitsButton},
    {"*b.ldcg =", ThumbnailFitsButton},
};

class ManualPlayTest : public testing::TestWithParam<ManualExample> {
 protected:
  void TearDown() override { game.End(); }
  ExampleGame game;
};

TEST_P(ManualPlayTest, PlaysWithoutAnErrorAndKeepsWhatTheManualPromises) {
  const ManualExample& example = GetParam();
  // A manual that cannot be read stands here as one example without text, its error as place.
  ASSERT_FALSE(example.text.empty()) << example.where;
  ASSERT_EQ(game.Start(example), "") << example.where << "\n" << example.text;
  game.Play(kTurns, kFramesPerDisplay);
  std::vector<std::string> messages = game.Messages();
  // Played to its end: the game quit, or it waits in the click wait after the example.
  const std::string& anchor = game.Game().Machine().SNA.CurPtr.Anc;
  EXPECT_TRUE(App::Qing || anchor.ends_with("@" + std::string(manualplay::kEndAnchor)))
      << example.where << " stopped at " << anchor;
  if (example.fatal) {
    // The one error window that the example shows.
    ASSERT_FALSE(messages.empty()) << example.where << " ends in no error";
    EXPECT_NE(messages.front().find(example.error), std::string::npos)
        << example.where << ": " << messages.front();
    messages.erase(messages.begin());
  }
  for (const std::string& message : messages) {
    ADD_FAILURE() << example.where << ": " << message << "\n" << example.text;
  }
  // ".sav" is always added to a save's name.
  for (const std::string& save : game.Saves()) {
    EXPECT_FALSE(save.ends_with(".sav.sav")) << example.where << ": " << save;
  }
  for (const Promise& promise : kPromises) {
    if (Uses(example, promise.command)) {
      EXPECT_EQ(promise.check(game), "") << example.where << "\n" << example.text;
    }
  }
}

std::string Name(const testing::TestParamInfo<ManualExample>& info) {
  return "Example" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Manual, ManualPlayTest, testing::ValuesIn(PlayableExamples()), Name);

}  // namespace manualplaytest
}  // namespace

// An example is named by its page and line in the test's messages.
void PrintTo(const ManualExample& example, std::ostream* out) { *out << example.where; }
