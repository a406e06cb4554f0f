// The back log on the main window: opening it at a click wait, walking back and forth page by
// page, the beep at the first page, and closing it by walking past the current message.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DialogWindow.h"
#include "player/PresentStatus.h"
#include "screen/TextRenderingLib.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "ui/PrMenuItem.h"

namespace {
namespace winmainbacktest {

using asmb::Expr;
using asmb::Text;

enum : uint16_t {
  kBackNop = 0x1002, kBackHalt = 0x1F00, kBackWaitClick = 0x2001, kBackJump = 0x3000,
  kBackAnchor = 0x300F, kBackBodyText = 0xA180, kBackClearPage = 0xA181, kBackSavePoint = 0xA188,
  kBackStay = 0xA18F, kBackNameText = 0xA280, kBackNoName = 0xA281,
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

// With no page behind the message (the bank's first instruction, an anchor right before it)
// the back log opens nothing: a beep, and the game waits on at its click without the veil.
TEST_F(WinMainBackTest, NoPageBehindOpensNothing) {
  for (const int32_t at : {0, 1}) {
    SCOPED_TRACE(at);
    asmb::Program p;
    p.Rec(kBackAnchor, Expr(Text("main.txt@"))).Rec(kBackWaitClick).Rec(kBackHalt);
    Load(p);
    vm.tLine = at;
    back.Status = PresentStatus::ClickWaitCursor;
    const int beeped = beeps;
    back.BackEntry();
    EXPECT_EQ(beeps, beeped + 1);
    EXPECT_EQ(back.Status, PresentStatus::ClickWaitCursor);
    EXPECT_FALSE(ram.MENU->kBack || screen.Backing) << "the veil over the page";
    EXPECT_EQ(vm.tLine, at);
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

// A page that begins in start.txt with "森" and, after its click, goes on by a jump in another
// file with "鳥"; that file's next page is "次". `filler` instructions stand before the page.
class ContinuedBackTest : public WinMainBackTest {
 protected:
  static void AddFileStart(asmb::Program& p, const std::string& file) {
    p.Anchor(file + "@").Rec(kBackAnchor, Expr(Text(file + "@")));
  }
  static void AddPage(asmb::Program& p, std::string_view text, uint16_t end,
                      std::string_view operand = {}) {
    p.Rec(kBackSavePoint).Rec(kBackNoName).Rec(kBackBodyText, asmb::Inline(Text(text)))
        .Rec(kBackWaitClick).Rec(end, operand);
  }
  static void AddStart(asmb::Program& p, int filler) {
    AddFileStart(p, "start.txt");
    for (int i = 0; i < filler; ++i) p.Rec(kBackNop);
    p.Rec(kBackClearPage);
    AddPage(p, "森", kBackJump, Expr(Text("other.txt")));
  }
  static void AddOther(asmb::Program& p) {
    AddFileStart(p, "other.txt");
    p.Rec(kBackBodyText, asmb::Inline(Text("鳥"))).Rec(kBackWaitClick).Rec(kBackClearPage);
    AddPage(p, "次", kBackClearPage);
    p.Rec(kBackHalt);
  }
  // A development run: each file compiled into a bank of its own, start.txt from `onDisk`.
  void Development(int filler) {
    AddStart(start, filler);
    AddOther(other);
    onDisk = start;
    vm.CompileFile = [this](std::string_view file) {
      if (file != "other.txt") return std::string("cErr");
      other.Into(vm.SNA.sMain());
      return std::string();
    };
    vm.MeasureFile = [this](std::string_view file, ScenBank& bank) {
      measured.emplace_back(file);
      if (file != "start.txt" || onDisk.Count() == 0) return std::string("gone");
      onDisk.Into(bank);
      return std::string();
    };
    Run(start);
  }
  // Plays the page to its end, then Up, Down, Down in the back log: its first page shows the
  // second line, the part of the page that the running bank holds.
  void PlayAndPageBackAndForth() {
    vm.Main();  // the click after "森"
    ASSERT_EQ(Page(), "森鳥");
    back.Status = PresentStatus::ClickWaitCursor;
    back.BackEntry();
    EXPECT_EQ(Page(), "鳥");
    back.BackMain(1);
    EXPECT_EQ(back.Status, PresentStatus::BackLog);
    back.BackMain(1);
    EXPECT_EQ(back.Status, PresentStatus::Idle) << "paged forward past the page on screen";
  }
  // The page is played again from its first line, in start.txt, and goes on as it did.
  void ExpectTheWholePageAgain() {
    EXPECT_EQ(Page(), "森");
    EXPECT_EQ(vm.SNA.CurPtr.File(), "start.txt");
    vm.Main();
    EXPECT_EQ(Page(), "森鳥");
    vm.Main();
    EXPECT_EQ(Page(), "次") << "the next click goes to the next page";
    EXPECT_TRUE(errors.empty()) << errors.front();
  }

  asmb::Program start;
  asmb::Program other;
  asmb::Program onDisk;
  std::vector<std::string> measured;
};

TEST_F(ContinuedBackTest, APageContinuedIntoAnotherFileComesBackWholeInTheFileItBeganIn) {
  // Without filler the point counted in start.txt lies on a later page of other.txt; with it,
  // past other.txt's end.
  for (const int filler : {0, 40}) {
    SCOPED_TRACE(filler);
    start = other = asmb::Program();
    measured.clear();
    Development(filler);
    PlayAndPageBackAndForth();
    EXPECT_EQ(measured, std::vector<std::string>{"start.txt"});
    EXPECT_NE(vm.SNA.sMain().Anc.count("start.txt@"), 0u) << "start.txt entered again";
    ExpectTheWholePageAgain();
  }
}

TEST_F(ContinuedBackTest, APackagedGameClosesPastThePageWhateverOrderItsFilesHave) {
  files.IsVKD = true;
  asmb::Program both;
  AddOther(both);  // compiled before start.txt: the packaging goes by name
  const int32_t startFile = both.Count();
  AddStart(both, 0);
  vm.MeasureFile = [this](std::string_view file, ScenBank&) {
    measured.emplace_back(file);
    return std::string("no compile in a packaged game");
  };
  Run(both, startFile);
  PlayAndPageBackAndForth();
  EXPECT_TRUE(measured.empty());
  ExpectTheWholePageAgain();
}

TEST_F(ContinuedBackTest, APageContinuedFromLaterInItsFileClosesPastThePage) {
  asmb::Program p;
  AddFileStart(p, "start.txt");
  p.Rec(kBackJump, Expr(Text("@page")));
  p.Anchor("start.txt@back").Rec(kBackAnchor, Expr(Text("start.txt@back")));
  p.Rec(kBackBodyText, asmb::Inline(Text("鳥"))).Rec(kBackWaitClick).Rec(kBackClearPage);
  AddPage(p, "次", kBackHalt);
  p.Anchor("start.txt@page").Rec(kBackAnchor, Expr(Text("start.txt@page")));
  AddPage(p, "森", kBackJump, Expr(Text("@back")));
  Run(p);
  PlayAndPageBackAndForth();
  ExpectTheWholePageAgain();
}

// A resume point that no file holds any more leaves the page on screen as the running bank
// holds it, the play going on from there without an error.
TEST_F(ContinuedBackTest, APointWhoseFileIsGoneOrChangedClosesOntoThePageAsItStands) {
  for (const bool gone : {true, false}) {
    SCOPED_TRACE(gone ? "gone" : "changed");
    start = other = asmb::Program();
    measured.clear();
    Development(40);
    onDisk = asmb::Program();
    if (!gone) AddStart(onDisk, 39);  // one instruction less before the page
    PlayAndPageBackAndForth();
    EXPECT_EQ(measured, std::vector<std::string>{"start.txt"});
    EXPECT_EQ(Page(), "鳥");
    EXPECT_EQ(vm.tLine, 3) << "waiting at its click again";
    vm.Main();
    EXPECT_EQ(Page(), "次");
    EXPECT_TRUE(errors.empty()) << errors.front();
  }
}

// A page of three lines, "森", "林" and "鳥", each but the last ending in "_" (its text kept
// for the next line), with jumps or an anchor between them: after the back log closes on it,
// it is played again from its first line, in the file where it began, through its jumps; the
// click after it goes on to the next page, "次". In a development run each file is compiled
// into a bank of its own; a packaged game holds them all in one, in the order of their names.
class ContinuedPastAnyLineTest : public WinMainBackTest {
 protected:
  // Each file by its name, as what writes its records after those written before it.
  using Files = std::map<std::string, std::function<void(asmb::Program&)>>;
  static void Line(asmb::Program& p, std::string_view text) {
    p.Rec(kBackSavePoint).Rec(kBackNoName).Rec(kBackBodyText, asmb::Inline(Text(text)))
        .Rec(kBackStay, asmb::Num(1)).Rec(kBackWaitClick);
  }
  static void Opens(asmb::Program& p, const std::string& key) {
    p.Anchor(key).Rec(kBackAnchor, Expr(Text(key)));
  }
  // A file's opening anchor, then its lines; a jump to `to` after them unless it is empty.
  static std::function<void(asmb::Program&)> Lines(std::string file,
                                                   std::vector<std::string> lines,
                                                   std::string to) {
    return [=](asmb::Program& p) {
      Opens(p, file + "@");
      if (file == "start.txt") p.Rec(kBackClearPage);
      for (const std::string& line : lines) Line(p, line);
      if (!to.empty()) p.Rec(kBackJump, Expr(Text(to)));
    };
  }
  // The page's last line closes it; the next page follows.
  static std::function<void(asmb::Program&)> End(std::string file) {
    return [=](asmb::Program& p) {
      Opens(p, file + "@");
      Line(p, "鳥");
      p.Rec(kBackClearPage);
      Line(p, "次");
      p.Rec(kBackClearPage).Rec(kBackHalt);
    };
  }
  static Files AfterTheSecondLine() {
    return {{"start.txt", Lines("start.txt", {"森", "林"}, "other.txt")},
            {"other.txt", End("other.txt")}};
  }
  static Files ThreeFiles() {
    return {{"start.txt", Lines("start.txt", {"森"}, "mid.txt")},
            {"mid.txt", Lines("mid.txt", {"林"}, "other.txt")},
            {"other.txt", End("other.txt")}};
  }
  static Files AnAnchor() {
    return {{"start.txt", [](asmb::Program& p) {
               Lines("start.txt", {"森", "林"}, "")(p);
               Opens(p, "start.txt@x");
               Line(p, "鳥");
               p.Rec(kBackClearPage);
               Line(p, "次");
               p.Rec(kBackClearPage).Rec(kBackHalt);
             }}};
  }
  static asmb::Program Compiled(const Files& files, const std::string& file) {
    asmb::Program p;
    files.at(file)(p);
    return p;
  }
  // Runs start.txt: a development run compiles each file when it is jumped to (and, to close
  // the back log in it, when it is entered again); a packaged one runs them all in one bank.
  void Start(const Files& files, bool packaged) {
    this->files.IsVKD = packaged;
    if (packaged) {
      asmb::Program all;
      int32_t start = 0;
      for (const auto& [name, write] : files) {
        if (name == "start.txt") start = all.Count();
        write(all);
      }
      Run(all, start);
      return;
    }
    const auto compile = [files](std::string_view file, ScenBank& bank) {
      if (!files.count(std::string(file))) return std::string("cErr");
      Compiled(files, std::string(file)).Into(bank);
      return std::string();
    };
    vm.CompileFile = [this, compile](std::string_view file) {
      return compile(file, vm.SNA.sMain());
    };
    vm.MeasureFile = compile;
    Run(Compiled(files, "start.txt"));
  }
  // Clicks through the page: its text after each click.
  std::string Clicks(int n) {
    std::string pages;
    for (int i = 0; i < n; ++i) {
      vm.Main();
      pages += (i ? " " : "") + Page();
    }
    return pages;
  }
};

TEST_F(ContinuedPastAnyLineTest, ThePageComesBackWholeFromItsFirstLineAfterTheBackLog) {
  const struct {
    const char* name;
    Files files;
  } layouts[] = {
      {"a jump after the second line", AfterTheSecondLine()},
      {"a chain of three files", ThreeFiles()},
      {"an anchor after the second line", AnAnchor()},
  };
  for (const auto& layout : layouts) {
    for (const bool packaged : {false, true}) {
      SCOPED_TRACE(std::string(layout.name) + (packaged ? ", packaged" : ", development"));
      Start(layout.files, packaged);
      ASSERT_EQ(Page(), "森");
      ASSERT_EQ(Clicks(2), "森林 森林鳥");
      back.Status = PresentStatus::ClickWaitCursor;
      back.BackEntry();
      EXPECT_EQ(Page(), "鳥") << "the page's part after the last jump or anchor";
      back.BackMain(1);
      EXPECT_EQ(back.Status, PresentStatus::BackLog) << "the page on screen shown again";
      back.BackMain(1);
      EXPECT_EQ(back.Status, PresentStatus::Idle) << "paged forward past the page on screen";
      EXPECT_EQ(Page(), "森");
      EXPECT_EQ(vm.SNA.CurPtr.File(), "start.txt");
      EXPECT_EQ(Clicks(3), "森林 森林鳥 次");
      EXPECT_TRUE(errors.empty()) << errors.front();
      errors.clear();
    }
  }
}

}  // namespace winmainbacktest
}  // namespace
