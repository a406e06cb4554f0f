// The player's commands written as scenario lines: the back log and the title. A back-log line
// never plays an earlier line again, wherever it stands (the configuration, before a page's
// first text, after a page's wait), and the game goes on after it; a title line reaches the
// title scenario's page, whatever follows it, and runs none of the lines after it. In both
// forms of the game. A line that runs twice sets the counter past 1 and then quits the game
// (`*end`), so that a loop of the old kind ends at once, named by the test.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzGame.h"
#include "ExampleLibrary.h"
#include "GameForms.h"
#include "PackageInput.h"
#include "app/App.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "vm/VirtualMachine.h"

namespace {
namespace menucommandlinetest {

using manualplay::GameForm;
using Lines = std::vector<std::string>;

constexpr std::string_view kTag = "VlkrUTF8\n";
// The counter's line and the quit that follows a second run of it.
constexpr std::string_view kCounted = "%i = %i + 1\n?%i > 1 : *end\n";
// The start scenario's page when the setting gives none, and the title scenario's page.
constexpr std::string_view kFirstPage = "はじまり。";
constexpr std::string_view kTitlePage = "別の場面。";
constexpr int kTurns = 6;
// The start's wait, in milliseconds, as the player's start has it.
constexpr int kStartWait = 5;
// Enough steps for any page's typing and the title's fade.
constexpr int kFrames = 4000;

class MenuCommandLineTest : public manualplay::FormTest {
 protected:
  std::string StartWith(std::string_view where, std::string_view start,
                        std::string_view setting = {}) {
    ManualExample example;
    example.where = std::string(where);
    example.text = std::string(kTag) + std::string(start);
    example.whole = true;
    return GetParam() == GameForm::kPackaged ? game.Start(example, setting)
                                             : game.StartInMaking(example, setting);
  }
  // The game's first resume after its configuration part: the start's short wait, whose end
  // runs the machine to the start scenario's first display.
  void Begin() {
    WinMain& window = game.Game().Window();
    window.mWait(WinMain::WaitKind::Time, kStartWait);
    for (int k = 0; k < kFrames && window.Status == PresentStatus::TimedWait; ++k) {
      game.Game().Tick();
    }
  }
  // Plays on as the player does: the step timer's steps on the game's clock, and a click
  // wherever the game waits for one; at most `clicks` clicks. Stops where `done` holds, where
  // the back log holds the game, and where the game has quit or stands still.
  void PlayOn(int clicks, const std::function<bool()>& done = [] { return false; }) {
    WinMain& window = game.Game().Window();
    for (int click = 0; click < clicks; ++click) {
      for (int k = 0; k < kFrames && !Stopped(done) && window.TIME.mRunning &&
                      !PresentStatus::IsClickWait(window.Status);
           ++k) {
        game.Game().Tick();
      }
      if (Stopped(done) || !PresentStatus::IsClickWait(window.Status)) return;
      window.UIClick();
    }
  }
  bool Stopped(const std::function<bool()>& done) { return App::Qing || InBackLog() || done(); }
  bool InBackLog() { return game.Game().Window().Status == PresentStatus::BackLog; }
  std::string Page() { return TextRenderingLib::TSeqGetRawTxt(&game.Game().Screen().LT[0].Seq); }
  int32_t Variable(std::string_view name) {
    Var& vars = name.starts_with("%!") ? game.Game().Machine().gV : game.Game().Machine().cV;
    const int32_t at = vars.vIndex(std::string(name), false);
    return at < 0 || size_t(at) >= vars.vInt.size() ? 0 : vars.vInt[size_t(at)];
  }
};

// A back-log line before any text of its page has nothing to read back: the game goes on to
// its page at once, the counter before the line run once, and no veil is left on the screen.
struct NoTextCase {
  std::string_view name;
  std::string_view setting;  // closes setting.txt
  std::string_view start;
  int32_t counted;           // what the counter holds at the page
};

const NoTextCase kNoTextCases[] = {
    {"last line of setting.txt", "%i = %i + 1\n?%i > 1 : *end\n*menu.backlog\n", "はじまり。\n",
     1},
    {"first line of start.txt", "", "*menu.backlog\nはじまり。\n", 0},
    {"after a window size", "", "%i = %i + 1\n?%i > 1 : *end\n*window.size = 80, 60\n"
                                "*menu.backlog\nはじまり。\n", 1},
    {"after a counter", "", "%i = %i + 1\n?%i > 1 : *end\n*menu.backlog\nはじまり。\n", 1},
};

TEST_P(MenuCommandLineTest, ABackLogLineBeforeAnyTextGoesOnToThePage) {
  for (const NoTextCase& c : kNoTextCases) {
    SCOPED_TRACE(std::string(c.name));
    const std::string started = StartWith(c.name, c.start, c.setting);
    EXPECT_EQ(started, "") << "a line before the back-log line ran again";
    Begin();
    EXPECT_FALSE(App::Qing) << "a line before the back-log line ran again";
    EXPECT_EQ(Variable("%i"), c.counted);
    EXPECT_FALSE(InBackLog());
    EXPECT_FALSE(game.Game().Screen().Backing) << "the page under the back log's veil";
    EXPECT_EQ(Page(), kFirstPage);
    EXPECT_EQ(game.Messages(), Lines{});
    game.End();
  }
}

// After a page's wait the line opens the back log on that page and holds the game there, as
// the player's command does; the player's click closes it, and the game goes on after the line
// to the next page, never to the page before it again.
TEST_P(MenuCommandLineTest, ABackLogLineAfterAWaitShowsThePageAndTheGameGoesOn) {
  ASSERT_EQ(StartWith("after a page's wait",
                      "一ページ目\n%i = %i + 1\n?%i > 1 : *end\n*menu.backlog\n二ページ目\n"),
            "");
  Begin();
  PlayOn(kTurns);
  ASSERT_TRUE(InBackLog()) << "the back log is not open; the page: " << Page();
  EXPECT_EQ(Page(), "一ページ目");
  EXPECT_TRUE(game.Game().Screen().Backing);
  EXPECT_EQ(Variable("%i"), 1);

  game.Game().Window().UIClick();  // the player's click closes it
  EXPECT_FALSE(InBackLog());
  EXPECT_FALSE(game.Game().Screen().Backing);
  EXPECT_EQ(Page(), "二ページ目");
  PlayOn(kTurns);  // on through the scenario's end, which waits for clicks again and again
  EXPECT_FALSE(App::Qing) << "a line before the back-log line ran again";
  EXPECT_EQ(Variable("%i"), 1);
  EXPECT_EQ(game.Game().Machine().SNA.CurPtr.Anc, "start.txt@" + std::string(manualplay::kEndAnchor));
  EXPECT_EQ(game.Messages(), Lines{});
}

// The title line leaves the game for the title scenario's page, wherever it stands: none of
// the lines after it runs (the global stays unset, no later page shows).
struct TitleCase {
  std::string_view name;
  std::string_view setting;
  std::string_view start;
};

const TitleCase kTitleCases[] = {
    {"followed by pages", "", "一ページ目\n*menu.title\n%!p = 2\n二ページ目\n三ページ目\n"},
    {"followed by a wait", "", "一ページ目\n*menu.title\n%!p = 2\n*wait = 3000\n二ページ目\n"},
    {"last of its lines", "", "一ページ目\n*menu.title"},
    {"first line", "", "*menu.title\n%!p = 2\n二ページ目\n"},
    {"in setting.txt", "*menu.title\n", "%!p = 2\n二ページ目\n"},
};

TEST_P(MenuCommandLineTest, ATitleLineReachesTheTitle) {
  for (const TitleCase& c : kTitleCases) {
    SCOPED_TRACE(std::string(c.name));
    ASSERT_EQ(StartWith(c.name, c.start, c.setting), "");
    Begin();
    PlayOn(kTurns, [this] { return Page() == kTitlePage; });
    EXPECT_EQ(Page(), kTitlePage);
    EXPECT_EQ(game.Game().Machine().SNA.CurPtr.File(), "title.txt");
    EXPECT_EQ(Variable("%!p"), 0) << "a line after the title line ran";
    EXPECT_EQ(game.Messages(), Lines{});
    game.End();
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, MenuCommandLineTest, manualplay::BothForms(),
                         manualplay::FormName);

// The package that fuzzing found spinning: its configuration part is an anchor, a window size,
// a title and a back-log line. The start ends, the back log not left open under a veil.
TEST(MenuCommandLineFuzzTest, TheBackLogLineOfTheFoundPackageEndsItsConfiguration) {
  fuzz::FuzzGame& game = fuzz::FuzzGame::Get();
  const std::filesystem::path input =
      std::filesystem::path(VELKOR_TESTS_DIR) / ".." / "fuzz" / "corpus" / "pack" /
      "found-3e7363f79b2a";
  ASSERT_TRUE(std::filesystem::exists(input));
  (void)fuzz::StartPackageFile(game, input);
  EXPECT_NE(game.Window().Status, PresentStatus::BackLog);
  EXPECT_FALSE(game.Screen().Backing);
  game.EndInput();
}

}  // namespace menucommandlinetest
}  // namespace
