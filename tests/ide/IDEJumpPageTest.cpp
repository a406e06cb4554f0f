// The development window's jump takes the game away from whatever it waits at: the jumped-to
// text starts on a fresh page, the same picture as a jump from a click wait gives, and nothing of
// the wait it left (a choice's items, its highlight, the back log, a transition, a movie's
// picture or sound) stays on the screen or in the player. The real main window runs the
// compiled game under the test clock.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "compiler/DriverFixture.h"
#include "files/PrText.h"
#include "ide/WinIDE.h"
#include "platform/Mixer.h"
#include "platform/MoviePlayback.h"
#include "player/PresentStatus.h"
#include "screen/TextRenderingLib.h"
#include "support/ButtonSheet.h"
#include "support/DifferingPixels.h"
#include "support/LoopFixture.h"
#include "support/MediaFiles.h"
#include "ui/PrMenuItem.h"

namespace {
namespace idejumppagetest {

using Rows = std::vector<std::string>;
using testsupport::DifferingPixels;

// start.txt: what the game passes before it waits, then the page the jumps go to.
std::string StartFile(const std::string& beforeX) {
  return "VlkrUTF8\n@top\n" + beforeX + "@x\nページＸ。\n";
}

class IDEJumpPageTest : public testsupport::LoopFixture {
 protected:
  void SetUp() override {
    LoopFixture::SetUp();
    ASSERT_EQ(dev.InitDevMode(), "");
    Globals::DEV = &dev;
    ASSERT_EQ(driver::CopyFixtureGame("minimal", dir.Path()), "");
    // Pictures are named without an extension: the game sets no default one.
    dir.Write("data/button", testsupport::ButtonSheetPng(120, 30));
    ASSERT_EQ(testsupport::WriteTestMovie(dir.Write("data/mov/op.mpg", "").string(), kMovieFrames),
              "");
    // The movie's pictures are decoded as the clock asks for them, not as the worker gets to.
    platform::MoviePlayback::Settling = true;
    dir.Write("data/start.txt", StartFile("まえのページ。\n"));
    ASSERT_EQ(files.Init(platform::FolderItem(dir.Path())), "");
    dev.InstallJumpCompiler(vm, events);
    ASSERT_EQ(vm.Jump("setting.txt"), "");
    vm.Main();  // the settings, up to the start scenario
    ram.TEXT->TextSpeed = 1;  // typed, so that a jump can come while a page is typed
    vm.Main();
    ASSERT_TRUE(TickUntil(PresentStatus::ClickWaitCursor)) << "the first page";
    ASSERT_EQ(errors, Rows{});
  }
  void TearDown() override {
    if (WinIDE* ide = WinIDE::Current()) {
      ide->Window().PressCloseBox();
      platform::DialogWindow::DeliverPending();
    }
    Globals::DEV = nullptr;
    platform::MoviePlayback::Settling = false;
    LoopFixture::TearDown();
  }

  bool TickUntil(PresentStatus::Code status) {
    for (int ms = 0; ms < 20000 && errors.empty(); ++ms) {
      if (loop.Status == status) return true;
      TickAfter(1);
    }
    return false;
  }
  // 再コンパイル後ジャンプ to the anchor, as the author presses it.
  void JumpFromTheWindow(const std::string& key) {
    IDEScenarioTab& tab = *WinIDE::Instance().Scenario;
    tab.RefreshAncors();
    for (int row = 0; row < tab.ListAnc.RowCount(); ++row) {
      if (tab.ListAnc.Cell(row, 0) == key) tab.ListAnc.SetSelected(row);
    }
    WinIDE::Instance().Window().PressControl(tab.PushSeenJmp);
  }
  // The jump to start.txt@x from where the game stands, and page X once it waits for a click.
  platform::Picture PageXJumpedTo() {
    JumpFromTheWindow("start.txt@x");
    EXPECT_EQ(cautions, Rows{});
    EXPECT_TRUE(TickUntil(PresentStatus::ClickWaitCursor)) << "page X";
    return Globals::MGW.Copy(0, 0, Globals::MGW.Width(), Globals::MGW.Height());
  }
  // Brings the game, with start.txt now `beforeX`, from the top past its first page's click to
  // `status`.
  void WaitAt(const std::string& beforeX, PresentStatus::Code status) {
    dir.Write("data/start.txt", StartFile(beforeX));
    JumpFromTheWindow("start.txt@top");
    ASSERT_TRUE(TickUntil(PresentStatus::ClickWaitCursor)) << "the first page";
    loop.UsrClickLeft();
    ASSERT_TRUE(TickUntil(status)) << "the wait; the status is " << int(loop.Status);
  }

  // Eight pictures at 25 a second: the movie plays for a third of a second of the test clock.
  static constexpr int kMovieFrames = 8;
  static constexpr int kMovieMs = 1000 * kMovieFrames / 25;

  DevelopMgr dev;
  driver::EventLog events;
  testsupport::TempDir dir;
};

// One wait of the game: what start.txt passes before it, the status at which the game waits,
// and what the player does there before the author jumps.
struct Wait {
  const char* name;
  std::string beforeX;
  PresentStatus::Code status;
  void (*then)(WinMain&);
};

void PrintTo(const Wait& wait, std::ostream* out) { *out << wait.name; }

void HighlightByKey(WinMain& w) { w.UsrCurKey(SuperWindow::kKeyDown); }
void OpenBackLog(WinMain& w) { w.BackEntry(); }

const std::string kLines = "まえのページ。\n*select = はい : %a = 1, いいえ : %a = 2\n";
const std::string kButtons =
    "まえのページ。\n*selectbutton.set = button: %a = 1\n*b.pos = 20, 20\n*b.text = はい\n"
    "*selectbutton.set = button: %a = 2\n*b.pos = 20, 80\n*b.text = いいえ\n*b.draw = 1, 30\n";

const std::string kMovie = "まえのページ。\n*ezmov = mov/op.mpg\n";

const Wait kWaits[] = {
    {"LineChoice", kLines, PresentStatus::Choice, nullptr},
    {"LineChoiceHighlightedByKey", kLines, PresentStatus::Choice, HighlightByKey},
    {"LineChoiceOfJumps", "まえのページ。\n*ezsel = はい : @x, いいえ : @top\n",
     PresentStatus::Choice, nullptr},
    {"ButtonChoice", kButtons, PresentStatus::Choice, nullptr},
    {"ButtonChoiceHighlightedByKey", kButtons, PresentStatus::Choice, HighlightByKey},
    {"ButtonChoiceAppearing", kButtons, PresentStatus::ChoiceAppearing, nullptr},
    {"ClickWaitOfASecondPage", "まえのページ。\nつぎのページ。\n", PresentStatus::ClickWaitCursor,
     nullptr},
    {"ClickWaitWithoutCursorOnAKeptPage", "まえのページ。_\n*click\n", PresentStatus::ClickWait,
     nullptr},
    {"Typing", "まえのページ。\nつぎのページを打っているところ。\n", PresentStatus::Typing, nullptr},
    {"TimedWaitOnAKeptPage", "まえのページ。_\n*wait = 1000\n", PresentStatus::TimedWait, nullptr},
    {"ScrollWait", "まえのページ。_\n*wait.scroll = 1\n", PresentStatus::ScrollWait, nullptr},
    {"AnimationWait", "まえのページ。_\n*wait.anim = 1\n", PresentStatus::AnimationWait, nullptr},
    {"ScenarioTimerWait", "まえのページ。_\n*timerreset\n*wait.timer = 100000\n",
     PresentStatus::MachineTimerWait, nullptr},
    {"Transition", "まえのページ。_\n*draw.staymes = 1, 300\n", PresentStatus::Transition, nullptr},
    {"Shake", "まえのページ。_\n*shake\n", PresentStatus::Shake, nullptr},
    {"BackLog", "まえのページ。\nつぎのページ。\n", PresentStatus::ClickWaitCursor, OpenBackLog},
    {"BeforeMovie", kMovie, PresentStatus::BeforeMovie, nullptr},
    {"Movie", kMovie, PresentStatus::Movie, nullptr},
    {"AfterMovie", kMovie, PresentStatus::AfterMovie, nullptr},
    // The movie's last picture stays under the page after it, until a jump leaves the page.
    {"ClickWaitOnAPageAfterAMovie", kMovie + "つぎのページ。\n", PresentStatus::ClickWaitCursor,
     nullptr},
};

class IDEJumpFromAWaitTest : public IDEJumpPageTest, public testing::WithParamInterface<Wait> {};

INSTANTIATE_TEST_SUITE_P(Waits, IDEJumpFromAWaitTest, testing::ValuesIn(kWaits),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(IDEJumpFromAWaitTest, StartsTheSamePageAsAJumpFromAClickWait) {
  const platform::Picture fromClickWait = PageXJumpedTo();
  ASSERT_EQ(TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq), "ページＸ。");
  WaitAt(GetParam().beforeX, GetParam().status);
  if (GetParam().then) GetParam().then(loop);
  const platform::Picture page = PageXJumpedTo();
  EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq), "ページＸ。");
  EXPECT_EQ(DifferingPixels(page, fromClickWait), 0) << "pixels otherwise than from a click wait";
  EXPECT_EQ(controls.SelB.size(), 0u) << "the choice's items are gone";
  EXPECT_EQ(controls.SelBIndex, -1) << "no item is highlighted or chosen";
  EXPECT_TRUE(screen.SelRect.IsNull()) << "the lines' sheet is gone";
  EXPECT_FALSE(screen.Backing) << "the back log is closed";
  EXPECT_FALSE(ram.MENU->kBack);
  EXPECT_EQ(errors, Rows{});
}

// Whether the pixel shows a colour of one of the test movie's pictures.
bool IsMovieColour(uint32_t argb, int frames) {
  for (int i = 0; i < frames; ++i) {
    if (testsupport::NearMovieColour(argb, testsupport::MovieFrameColour(i))) return true;
  }
  return false;
}

int MoviePixels(const platform::Picture& picture, int frames) {
  int n = 0;
  for (int y = 0; y < picture.Height(); ++y) {
    for (int x = 0; x < picture.Width(); ++x) n += IsMovieColour(picture.Pixel(x, y), frames);
  }
  return n;
}

// A jump while the movie plays stops it for good: its sound leaves the mixer, and no picture
// of it stays under the page (in the layers' picture) or comes onto it (straight into the
// window's picture, as the movie draws), neither at the jump nor once the movie's time has
// passed.
TEST_F(IDEJumpPageTest, LeavesAPlayingMovieForGood) {
  WaitAt(kMovie, PresentStatus::Movie);
  RunFor(kMovieMs / 2);
  ASSERT_EQ(loop.Status, PresentStatus::Movie) << "the movie is half played";
  ASSERT_GT(MoviePixels(Globals::MGW, kMovieFrames), 0) << "the movie shows";
  PageXJumpedTo();
  EXPECT_EQ(MoviePixels(screen.GWLays, kMovieFrames), 0) << "a picture of the movie under page X";
  EXPECT_FALSE(loop.Video1.Playing());
  EXPECT_EQ(loop.Video1.em, nullptr) << "the movie is let go";
  for (const auto& channel : platform::Mixer::Shared().Channels()) {
    EXPECT_FALSE(channel->Playing()) << "a sound plays on";
  }
  RunFor(2 * kMovieMs);
  EXPECT_EQ(loop.Status, PresentStatus::ClickWaitCursor) << "page X waits on";
  EXPECT_EQ(MoviePixels(Globals::MGW, kMovieFrames), 0) << "a picture of the movie came late";
  EXPECT_EQ(MoviePixels(screen.GWLays, kMovieFrames), 0) << "a picture of the movie came late";
  EXPECT_EQ(errors, Rows{});
}

// A page that set the body's colour and size carries them on to page X. The back log opened on
// it shows pages that began in other values, and page X jumped to from it carries what the page
// on screen had set, as a jump from its click wait does.
TEST_F(IDEJumpPageTest, FromTheBackLogPageXCarriesTheValuesOfThePageOnScreen) {
  // The name's colour and size run on to later pages.
  const std::string carried = "まえのページ。\n【&c=red&&s=30&ミナ】つぎのページ。\n";
  WaitAt(carried, PresentStatus::ClickWaitCursor);
  const platform::Picture fromClickWait = PageXJumpedTo();
  WaitAt(carried, PresentStatus::ClickWaitCursor);
  OpenBackLog(loop);
  const platform::Picture fromBackLog = PageXJumpedTo();
  EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq), "ページＸ。");
  EXPECT_EQ(DifferingPixels(fromBackLog, fromClickWait), 0)
      << "pixels otherwise than from a click wait";
  EXPECT_EQ(errors, Rows{});
}

}  // namespace idejumppagetest
}  // namespace
