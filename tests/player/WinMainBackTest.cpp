// The back log on the main window: opening it at a click wait, walking back and forth page by
// page, the beep at the first page, and closing it by walking past the current message.

#include <gtest/gtest.h>

#include <string>

#include "platform/DialogWindow.h"
#include "player/PresentStatus.h"
#include "screen/TextRenderingLib.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "ui/PrMenuItem.h"

namespace {
namespace winmainbacktest {

using asmb::Text;

enum : uint16_t {
  kBackHalt = 0x1F00, kBackWaitClick = 0x2001, kBackBodyText = 0xA180, kBackClearPage = 0xA181,
  kBackSavePoint = 0xA188, kBackNameText = 0xA280, kBackNoName = 0xA281,
};

// A main window with the real back log that counts its repaints; the game waits at clicks.
class BackWindow : public WinMain {
 public:
  void RefWin() override { ++repaints; }
  bool mClick(bool) override { return false; }
  int repaints = 0;
};

class WinMainBackTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    ASSERT_EQ(screen.Init(64, 48), "");
    Globals::WND = &back;
    platform::DialogWindow::WhenBeep = [this] { ++beeps; };
    // Three messages, the second with a speaker's name; each ends in a click wait and the
    // clear page that closes it.
    asmb::Program p;
    p.Rec(kBackSavePoint).Rec(kBackNoName).Rec(kBackBodyText, asmb::Inline(Text("一")))
        .Rec(kBackWaitClick).Rec(kBackClearPage);                                       // 0-4
    p.Rec(kBackSavePoint).Rec(kBackNameText, asmb::Inline(Text("アン")))
        .Rec(kBackBodyText, asmb::Inline(Text("二"))).Rec(kBackWaitClick).Rec(kBackClearPage);  // 5-9
    p.Rec(kBackSavePoint).Rec(kBackNoName).Rec(kBackBodyText, asmb::Inline(Text("三")))
        .Rec(kBackWaitClick).Rec(kBackClearPage).Rec(kBackHalt);                        // 10-15
    Load(p);
    // The player waits at the end of the third message.
    vm.tLine = 14;
    ram.SAVE->sPtr = 10;
    back.Status = PresentStatus::ClickWaitCursor;
  }
  void TearDown() override {
    platform::DialogWindow::WhenBeep = nullptr;
    GameFixture::TearDown();
  }
  std::string Page() const {
    std::string page = TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq);
    if (screen.LT[1].Vis) page = TextRenderingLib::TSeqGetRawTxt(&screen.LT[1].Seq) + ":" + page;
    return page;
  }

  BackWindow back;
  int beeps = 0;
};

TEST_F(WinMainBackTest, TheWalk) {
  struct Step {
    const char* action;
    std::string page;
    int32_t line;
    int beeps;
    int repaints;
  };
  const Step steps[] = {
      {"open", "三", 9, 0, 1},  {"back", "アン:二", 4, 0, 1}, {"back", "一", 0, 0, 1},
      {"back", "一", 0, 1, 0},  // the first page: a beep, nothing redrawn
      {"open", "一", 0, 2, 0},  // opening again while open steps back too
      {"forward", "一", 4, 2, 1}, {"forward", "アン:二", 9, 2, 1}, {"forward", "三", 14, 2, 1},
  };
  for (const Step& s : steps) {
    const int repaints = back.repaints;
    const std::string action = s.action;
    if (action == "open") back.BackEntry();
    if (action == "back") back.BackMain(-1);
    if (action == "forward") back.BackMain(1);
    EXPECT_EQ(Page(), s.page) << action;
    EXPECT_EQ(vm.tLine, s.line) << action;
    EXPECT_EQ(beeps, s.beeps) << action;
    EXPECT_EQ(back.repaints - repaints, s.repaints) << action;
    EXPECT_EQ(back.Status, PresentStatus::BackLog);
    EXPECT_TRUE(ram.MENU->kBack && screen.Backing);
    EXPECT_EQ(screen.LT[0].Seq.Char.front().tColor, ram.TEXT->BackLogColor);
    EXPECT_EQ(screen.LT[0].TxtPtr, 0) << "the whole page at once: its last character";
  }
  EXPECT_EQ(vm.Back.EntryPtr, 10);
  EXPECT_EQ(vm.Back.EntryTruePtr, 14);
}

// The keys and the wheel of a player reading back: the first press after turning shows the
// page on the screen again, since a backward step leaves the walk before the page it shows
// and a forward step after it.
TEST_F(WinMainBackTest, PageKeysAndTheWheelWalkTheBackLog) {
  const struct {
    bool up;
    std::string page;
    bool open;  // the back log is still open
  } presses[] = {
      {true, "三", true},  {true, "アン:二", true}, {false, "アン:二", true}, {false, "三", true},
      {true, "三", true},  {false, "三", true},
      {false, "三", false},  // past the current message: closed, the message played again
  };
  back.Active = true;
  for (const bool wheel : {false, true}) {
    vm.tLine = 14;
    back.Status = PresentStatus::ClickWaitCursor;
    for (const auto& press : presses) {
      SCOPED_TRACE(std::string(wheel ? "wheel " : "key ") + (press.up ? "up" : "down"));
      if (wheel) {
        back.WindowWheel(press.up ? 1 : -1);
      } else {
        back.UsrCurKey(press.up ? SuperWindow::kKeyPageUp : SuperWindow::kKeyPageDown);
      }
      EXPECT_EQ(Page(), press.page);
      EXPECT_EQ(back.Status == PresentStatus::BackLog, press.open);
    }
  }
}

TEST_F(WinMainBackTest, WalkingPastTheCurrentMessageCloses) {
  back.BackEntry();
  back.BackMain(1);  // the current message again
  EXPECT_EQ(back.Status, PresentStatus::BackLog);
  back.BackMain(1);
  EXPECT_EQ(back.Status, PresentStatus::Idle);
  EXPECT_FALSE(ram.MENU->kBack || screen.Backing);
  // The scenario ran again from the current message's save point, in its own colours.
  EXPECT_EQ(vm.tLine, 14) << "waiting at its click again";
  EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq), "三");
  EXPECT_EQ(screen.LT[0].Seq.Char.front().tColor, screen.LT[0].CSS.fColor);
}

TEST_F(WinMainBackTest, TheCommandAndTheRightClickCloseAlike) {
  for (int way = 0; way < 2; ++way) {
    back.Status = PresentStatus::ClickWaitCursor;
    vm.tLine = 14;
    ram.MENU->DoMenu(PrMenuItem::kCmdBackLog);
    EXPECT_EQ(back.Status, PresentStatus::BackLog);
    EXPECT_EQ(Page(), "三");
    if (way == 0) {
      ram.MENU->DoMenu(PrMenuItem::kCmdBackLog);
    } else {
      back.CMM1_Action("バックログ");
    }
    EXPECT_EQ(back.Status, PresentStatus::Idle) << way;
    EXPECT_FALSE(ram.MENU->kBack) << way;
    EXPECT_EQ(TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq), "三") << way;
  }
}

}  // namespace winmainbacktest
}  // namespace
