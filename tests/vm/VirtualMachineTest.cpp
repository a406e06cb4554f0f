#include "vm/VirtualMachine.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/Application.h"
#include "platform/DialogWindow.h"
#include "support/GameFixture.h"
#include "support/ModalDriver.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"
#include "ui/WinCancelClose.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace virtualmachinetest {

using asmb::Expr;
using asmb::Int;
using asmb::Op;
using asmb::RawInt;
using asmb::Text;

// Opcodes the tests assemble.
enum : uint16_t {
  kEndOfSetting = 0x1000, kQuit = 0x1001, kNop = 0x1002, kStart = 0x1003,
  kLoadA = 0x1010, kLoadB = 0x1011, kEvalA = 0x1018, kEvalB = 0x1019, kEvalS = 0x1028,
  kHalt = 0x1F00, kTitle = 0x2F00, kSize = 0x2F10, kJump = 0x3000, kAnchor = 0x300F,
  kSetInt = 0x4000, kSetStr = 0x4010, kSetGlobalInt = 0x4080, kIfInt = 0x4100,
  kEndIf = 0x4101, kIfStr = 0x4110, kRandomRange = 0x4800, kTimerReset = 0x4900,
};

class VirtualMachineTest : public testsupport::GameFixture {};

TEST_F(VirtualMachineTest, RegistersTakeRawIntegersAndExpressions) {
  asmb::Program p;
  p.Rec(kLoadA, RawInt(-1)).Rec(kLoadB, RawInt(300))
      .Rec(kEvalS, Expr(Text("a") + Int(1) + Op('+') + Int(2) + Op('+')))
      .Rec(kHalt);
  Run(p);
  EXPECT_EQ(vm.xA, -1);
  EXPECT_EQ(vm.xB, 300);
  EXPECT_EQ(vm.xS, "a12");
  EXPECT_EQ(vm.tLine, 3);  // halted on the halt instruction
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineTest, IntegerExpressionsFromTheBytecode) {
  struct Case { std::string payload; int32_t want; };
  const Case cases[] = {
      {Int(8) + Int(3) + Op('/'), 3},
      {Int(-8) + Int(3) + Op('/'), -3},
      {Int(8) + Int(3) + Op('\\'), 2},
      {Int(-8) + Int(3) + Op('%'), -2},
      {Int(2) + Int(10) + Op('^'), 1024},
      {Int(2) + Int(-1) + Op('^'), 0},
      {Int(2) + Int(40) + Op('^'), 2147483647},
      {Int(2147483647) + Int(1) + Op('+'), -2147483647 - 1},
      {Text("a12"), 0},
      {Text("12abc") + Int(1) + Op('+'), 13},
      {"", 0},
      {Text(""), 0},
  };
  for (const Case& c : cases) {
    asmb::Program p;
    p.Rec(kEvalA, Expr(c.payload)).Rec(kHalt);
    vm.xA = 12345;
    Run(p);
    EXPECT_EQ(vm.xA, c.want) << testing::PrintToString(c.payload);
  }
}

TEST_F(VirtualMachineTest, VariablesAssignCompareAndSkip) {
  const int32_t score = vm.cV.vIndex("%score", true);
  const int32_t name = vm.cV.vIndex("$name", true);
  asmb::Program p;
  p.Rec(kLoadA, RawInt(0)).Rec(kLoadB, RawInt(score)).Rec(kSetInt, Expr(Int(40)))
      .Rec(kLoadA, RawInt(1)).Rec(kLoadB, RawInt(score)).Rec(kSetInt, Expr(Int(2)))
      .Rec(kLoadA, RawInt(0)).Rec(kLoadB, RawInt(name)).Rec(kSetStr, Expr(Text("花子")))
      // if %score > 100: %score = 0 (skipped)
      .Rec(kLoadA, RawInt(12)).Rec(kLoadB, RawInt(score)).Rec(kIfInt, Expr(Int(100)))
      .Rec(kLoadA, RawInt(0)).Rec(kLoadB, RawInt(score)).Rec(kSetInt, Expr(Int(0)))
      .Rec(kEndIf)
      // if $name = 花子: %score = %score * 2 (taken)
      .Rec(kLoadA, RawInt(0)).Rec(kLoadB, RawInt(name)).Rec(kIfStr, Expr(Text("花子")))
      .Rec(kLoadA, RawInt(3)).Rec(kLoadB, RawInt(score)).Rec(kSetInt, Expr(Int(2)))
      .Rec(kEndIf)
      .Rec(kHalt);
  Run(p);
  EXPECT_EQ(vm.cV.vInt[size_t(score)], 84);
  EXPECT_EQ(vm.cV.vStr[size_t(name)], "花子");
  EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(VirtualMachineTest, FalseConditionStopsAtTheFirstEndMarkerEvenANestedOne) {
  const int32_t x = vm.cV.vIndex("%x", true);
  asmb::Program p;
  p.Rec(kLoadA, RawInt(0)).Rec(kLoadB, RawInt(x)).Rec(kIfInt, Expr(Int(1)))  // false
      .Rec(kNop).Rec(kEndIf)  // an inner marker (a selection's) ends the skip
      .Rec(kLoadA, RawInt(0)).Rec(kLoadB, RawInt(x)).Rec(kSetInt, Expr(Int(9)))
      .Rec(kEndIf).Rec(kHalt);
  Run(p);
  EXPECT_EQ(vm.cV.vInt[size_t(x)], 9);
}

TEST_F(VirtualMachineTest, FalseConditionWithoutEndMarkerRunsOffTheBank) {
  const int32_t x = vm.cV.vIndex("%x", true);
  asmb::Program p;
  p.Rec(kLoadA, RawInt(0)).Rec(kLoadB, RawInt(x)).Rec(kIfInt, Expr(Int(1))).Rec(kNop);
  Run(p);
  EXPECT_EQ(vm.tLine, 4);
  EXPECT_EQ(errors, std::vector<std::string>{"テキストファイルの終端に達しました(VM:Main)"});
}

TEST_F(VirtualMachineTest, FatalTexts) {
  struct Case { asmb::Program program; std::string want; };
  asmb::Program undefined;
  undefined.Rec(kNop).Rec(kLoadA, RawInt(1000)).Rec(0x10FF);
  asmb::Program pastTheEnd;
  pastTheEnd.Rec(kNop);
  asmb::Program missingAnchor;
  missingAnchor.Anchor("main.txt@").Rec(kAnchor, Expr(Text("main.txt@"))).Rec(kJump, Expr(Text("@nowhere")));
  asmb::Program divide;
  divide.Rec(kEvalA, Expr(Int(1) + Int(0) + Op('/'))).Rec(kHalt);
  const Case cases[] = {
      {undefined, "7 :未定義命令 10FFH"},  // the third record starts at byte 2 + 5
      {pastTheEnd, "テキストファイルの終端に達しました(VM:Main)"},
      {missingAnchor, "@nowhere (main.txt@nowhere) が見つかりません"},
      {divide, "0での除算が発生しました"},
  };
  for (const Case& c : cases) {
    SetUp();
    vm.yErr.clear();
    Run(c.program);
    EXPECT_EQ(errors, std::vector<std::string>{c.want});
    EXPECT_TRUE(App::Qing);
    errors.clear();
  }
}

TEST_F(VirtualMachineTest, EmptyBankFails) {
  vm.Main();
  EXPECT_EQ(errors, std::vector<std::string>{"シナリオ解析失敗(VM:Main)"});
}

TEST_F(VirtualMachineTest, JumpsToAnchorsOfThisAndOtherFilesWhenPackaged) {
  files.IsVKD = true;
  asmb::Program p;
  p.Anchor("main.txt@").Rec(kAnchor, Expr(Text("main.txt@")))
      .Rec(kJump, Expr(Text("@there")))                        // 1
      .Rec(kHalt)                                              // 2: never reached
      .Anchor("main.txt@there").Rec(kAnchor, Expr(Text("main.txt@there")))  // 3
      .Rec(kJump, Expr(Text("/other.txt")))                    // 4: leading "/" dropped
      .Anchor("other.txt@").Rec(kAnchor, Expr(Text("other.txt@")))  // 5
      .Rec(kHalt);                                             // 6
  Run(p);
  EXPECT_EQ(vm.tLine, 6);
  EXPECT_EQ(vm.SNA.CurPtr.Anc, "other.txt@");
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineTest, JumpToTheTitleScenarioEndsAutoAndSkipping) {
  files.IsVKD = true;
  ram.FILE->Title = "title.txt";
  asmb::Program p;
  p.Rec(kHalt).Anchor("title.txt@").Rec(kHalt);
  Load(p);
  // However many "/" lead its name, the file is the title scenario.
  for (const std::string title : {"title.txt", "/title.txt", "//title.txt"}) {
    SCOPED_TRACE(title);
    ram.MENU->kAuto = ram.MENU->kNextRead = ram.MENU->kNextSel = true;
    EXPECT_NE(vm.Jump(title + "@missing"), "");  // the reset comes before the lookup
    EXPECT_FALSE(ram.MENU->kAuto || ram.MENU->kNextRead || ram.MENU->kNextSel);
    ram.MENU->kAuto = true;
    vm.tLine = 0;
    EXPECT_EQ(vm.Jump(title), "");
    EXPECT_FALSE(ram.MENU->kAuto);
    EXPECT_EQ(vm.tLine, 1);
  }
}

TEST_F(VirtualMachineTest, TheSixtyFifthJumpInARowIsEndless) {
  asmb::Program p;
  p.Anchor("main.txt@loop").Rec(kAnchor, Expr(Text("main.txt@loop")))
      .Rec(kJump, Expr(Text("@loop")));
  Run(p);
  EXPECT_EQ(errors, std::vector<std::string>{"@loop へ無限ループのようです"});
  EXPECT_EQ(vm.SNA.InfJmpCnt, 64);
}

TEST_F(VirtualMachineTest, AYieldRestartsTheJumpCount) {
  asmb::Program p;
  p.Anchor("main.txt@loop").Rec(kAnchor, Expr(Text("main.txt@loop")))
      .Rec(kJump, Expr(Text("@loop")));
  Load(p);
  vm.SNA.CurPtr.Anc = "main.txt@loop";
  for (int run = 0; run < 3; ++run) {
    for (int i = 0; i < 60; ++i) ASSERT_EQ(vm.Jump("@loop"), "");
    vm.SNA.InfJmpClear();  // what a yield does
  }
}

// The machine hands the thread to the event loop at every look at the clock while this lives.
struct EverySlice {
  EverySlice() { VirtualMachine::SliceMicros = 0; }
  ~EverySlice() { VirtualMachine::SliceMicros = kSlice; }
  const double kSlice = VirtualMachine::SliceMicros;
};

// Lets the event loop resume a paused machine until it stops for good.
void RunWhilePaused(const VirtualMachine& vm) {
  for (int turn = 0; turn < 10000 && vm.Paused(); ++turn) platform::Application::WaitForEvents();
}

// A loop through two or three anchors that never waits is named as a loop on one anchor is,
// also when the machine hands the thread to the event loop meanwhile (which is no yield);
// the same loop with a wait in it runs on, resumed at each wait's end.
TEST_F(VirtualMachineTest, ALoopThroughSeveralAnchorsIsEndlessUnlessItWaits) {
  struct Case {
    int anchors;
    bool waits;
    bool everySlice;
  };
  const Case cases[] = {{2, false, false}, {3, false, false}, {2, false, true},
                        {3, false, true},  {2, true, false},  {3, true, false}};
  for (const Case& c : cases) {
    NewRun();
    vm.SNA.InfJmpClear();  // the failed case before counted its jumps
    std::optional<EverySlice> slices;
    if (c.everySlice) slices.emplace();
    const int32_t i = vm.cV.vIndex("%i", true);
    vm.cV.vInt[size_t(i)] = 0;
    asmb::Program p;
    for (int a = 0; a < c.anchors; ++a) {
      const std::string name(1, char('a' + a)), next(1, char('a' + (a + 1) % c.anchors));
      p.Anchor("main.txt@" + name).Rec(kAnchor, Expr(Text("main.txt@" + name)));
      if (a == 0) {
        p.Rec(kLoadA, RawInt(1)).Rec(kLoadB, RawInt(i)).Rec(kSetInt, Expr(Int(1)));
        if (c.waits) p.Rec(Opcodes::kWait, Expr(Int(1)));
      }
      p.Rec(kJump, Expr(Text("@" + next)));
    }
    Run(p);
    RunWhilePaused(vm);
    const std::string label = std::to_string(c.anchors) + (c.waits ? " waiting" : "") +
                              (c.everySlice ? " every slice" : "");
    if (!c.waits) {
      EXPECT_EQ(errors, std::vector<std::string>{"@b へ無限ループのようです"}) << label;
      EXPECT_EQ(vm.cV.vInt[size_t(i)], 65) << label;
      continue;
    }
    // Each resume is the wait's end: the loop goes round once more and waits again.
    for (int round = 0; round < 300 && errors.empty(); ++round) vm.Main();
    EXPECT_TRUE(errors.empty()) << label << ": " << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(vm.cV.vInt[size_t(i)], 301) << label;
  }
}

// A run of 1000 additions of 1 to integer `i` without a wait, 3000 instructions, then a halt.
asmb::Program LongRun(int32_t i) {
  asmb::Program p;
  for (int k = 0; k < 1000; ++k) {
    p.Rec(kLoadA, RawInt(1)).Rec(kLoadB, RawInt(i)).Rec(kSetInt, Expr(Int(1)));
  }
  p.Rec(kHalt);
  return p;
}

// A long run hands the thread to the event loop between two instructions and goes on from
// there, each instruction run once; a resume from elsewhere meanwhile takes the run over.
TEST_F(VirtualMachineTest, ALongRunHandsTheThreadToTheEventLoopAndGoesOnFromThere) {
  const EverySlice slices;
  const int32_t i = vm.cV.vIndex("%i", true);
  const asmb::Program p = LongRun(i);
  for (const bool resumedMeanwhile : {false, true}) {
    vm.cV.vInt[size_t(i)] = 0;
    Run(p);
    EXPECT_TRUE(vm.Paused());
    EXPECT_EQ(vm.tLine, VirtualMachine::kInstructionsBetweenLooks);
    if (resumedMeanwhile) {
      vm.Main();  // as a menu command's resume would
      EXPECT_EQ(vm.tLine, 2 * VirtualMachine::kInstructionsBetweenLooks);
    }
    RunWhilePaused(vm);
    EXPECT_FALSE(vm.Paused());
    EXPECT_EQ(vm.tLine, 3000) << "halted";
    EXPECT_EQ(vm.cV.vInt[size_t(i)], 1000);
    EXPECT_TRUE(errors.empty());
  }
}

// A dialog opened while a long run is handed to the event loop holds the run as it holds the
// rest of the game: nothing of it goes on while the dialog is open, however long the dialog's
// own event loop runs, and it goes on from where it stood once the dialog has closed.
TEST_F(VirtualMachineTest, ALongRunStandsStillWhileADialogIsOpenAndGoesOnWhenItCloses) {
  const EverySlice slices;
  const int32_t i = vm.cV.vIndex("%i", true);
  const asmb::Program p = LongRun(i);
  int32_t atOpen = -1, beforeClose = -1, doneBeforeClose = -1;
  testsupport::ModalDriver player({[&](platform::DialogWindow& question) {
    atOpen = vm.tLine;
    platform::Application::RunEventsFor(100);
    beforeClose = vm.tLine;
    doneBeforeClose = vm.cV.vInt[size_t(i)];
    EXPECT_TRUE(vm.Paused());
    question.PressButton(WinCancelClose::kCancel);
  }});
  Run(p);
  ASSERT_TRUE(vm.Paused());
  // The quit question, opened from the event loop as Ctrl+Q opens it.
  platform::Application::Later([] {
    WinCancelClose question;
    question.ShowModal();
    question.Close();
  });
  RunWhilePaused(vm);
  EXPECT_EQ(player.Shown(), 1u);
  EXPECT_GT(atOpen, 0);
  EXPECT_EQ(beforeClose, atOpen) << "the run went on behind the dialog";
  EXPECT_EQ(doneBeforeClose, beforeClose / 3) << "each instruction run once";
  EXPECT_EQ(window.PauseDepth(), 0);
  EXPECT_FALSE(vm.Paused());
  EXPECT_EQ(vm.tLine, 3000) << "halted";
  EXPECT_EQ(vm.cV.vInt[size_t(i)], 1000);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineTest, AnchorPassedRecordsPositionResumePointAndClickJumpArrival) {
  vm.SNA.ClkJmpEnabled = true;
  vm.SNA.ClkJmpTo = "main.txt@b";
  asmb::Program p;
  p.Rec(kNop).Rec(kAnchor, Expr(Text("main.txt@a"))).Rec(kAnchor, Expr(Text("main.txt@b"))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(vm.SNA.CurPtr.Anc, "main.txt@b");
  EXPECT_FALSE(vm.SNA.ClkJmpEnabled);
  EXPECT_EQ(ram.SAVE->sPtr, 1);  // the first anchor since the flag was cleared
}

TEST_F(VirtualMachineTest, EndOfSettingNeedsTheGameKeyThenJumpsToTheStart) {
  files.IsVKD = true;
  asmb::Program p;
  p.Rec(kStart, Expr(Text("start.txt"))).Rec(kEndOfSetting).Anchor("start.txt@").Rec(kHalt);
  Run(p);
  EXPECT_EQ(errors, std::vector<std::string>{"暗号鍵の生成に失敗しました"});
  EXPECT_FALSE(vm.SettingEnded);  // start-up must not take the game proper as begun

  SetUp();
  vm.yErr.clear();
  errors.clear();
  DeclareGame();
  ram.SAVE->BufTemp = "stale";
  window.Title.clear();
  Run(p);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(vm.tLine, 2);  // stopped after the jump; the start runs at the next resume
  EXPECT_TRUE(vm.SettingEnded);
  EXPECT_EQ(ram.FILE->Start, "start.txt");
  EXPECT_EQ(ram.SAVE->BufTemp, "");
  EXPECT_EQ(window.Title, "Title");
}

TEST_F(VirtualMachineTest, AGameSavedBeforeTheStartFilesFirstPageResumesInTheStartFile) {
  // The configuration part opens with its anchor, which offers a resume point; the start
  // file's own anchor must take its place, or such a save would resume in the configuration.
  files.IsVKD = true;
  DeclareGame();
  asmb::Program p;
  p.Anchor("setting.txt@").Rec(kAnchor, Expr(Text("setting.txt@")));
  p.Rec(kStart, Expr(Text("start.txt@main"))).Rec(kEndOfSetting);
  p.Anchor("start.txt@").Rec(kAnchor, Expr(Text("start.txt@"))).Rec(kNop);
  p.Anchor("start.txt@main").Rec(kAnchor, Expr(Text("start.txt@main"))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(ram.SAVE->sPtr, 0);
  vm.Main();  // the start file's entry
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ram.SAVE->sPtr, 5);
  SavePlace place;
  ASSERT_TRUE(ram.SAVE->ResumePlace(place));
  EXPECT_EQ(place.file, "start.txt");
  EXPECT_EQ(place.line, 2);
}

TEST_F(VirtualMachineTest, WindowTitleAndSize) {
  asmb::Program p;
  p.Rec(kTitle, Expr(Text("物語"))).Rec(kLoadA, RawInt(640)).Rec(kLoadB, RawInt(480)).Rec(kSize).Rec(kHalt);
  Run(p);
  EXPECT_EQ(window.titles, std::vector<std::string>{"物語"});
  EXPECT_EQ(window.Width, 640);
  EXPECT_EQ(window.Height, 480);
}

TEST_F(VirtualMachineTest, QuitStopsEverything) {
  asmb::Program p;
  p.Rec(kQuit).Rec(kLoadA, RawInt(5));
  Run(p);
  EXPECT_TRUE(App::Qing);
  EXPECT_EQ(vm.xA, 0);
  vm.Main();  // nothing runs while quitting
  EXPECT_EQ(vm.tLine, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(VirtualMachineTest, RandomRangeAndTimer) {
  asmb::Program p;
  p.Rec(kRandomRange, Expr(Int(0))).Rec(kEvalA, Expr(asmb::System(0x4800)))
      .Rec(kTimerReset).Rec(kEvalB, Expr(asmb::System(0x4900))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(ram.VMAC->RndMax, 0);
  EXPECT_EQ(vm.xA, 0);  // a range of 0 always draws 0
  EXPECT_GE(vm.xB, 0);
  EXPECT_LT(vm.xB, 1000);  // milliseconds since the reset, on any machine
}

}  // namespace virtualmachinetest
}  // namespace

namespace {
namespace virtualmachinetest {

TEST_F(VirtualMachineTest, DevelopmentJumpsCompileTheFileFirst) {
  std::vector<std::string> compiled;
  vm.CompileFile = [&](std::string_view file) {
    compiled.emplace_back(file);
    const std::string name(file);
    asmb::Program p;
    p.Anchor(name + "@").Rec(kNop).Anchor(name + "@x").Rec(kHalt);
    p.Into(vm.SNA.sMain());
    return std::string();
  };
  vm.SNA.CurPtr.Anc = "main.txt@";
  EXPECT_EQ(vm.Jump("ch1.txt"), "");
  EXPECT_EQ(vm.tLine, 0);
  EXPECT_EQ(vm.Jump("/ch2.txt@x"), "");  // the file and the key both lose the "/"
  EXPECT_EQ(vm.tLine, 1);
  vm.SNA.CurPtr.Anc = "/ch2.txt@";
  EXPECT_EQ(vm.Jump("@x"), "");  // local: no compile
  EXPECT_EQ(compiled, (std::vector<std::string>{"ch1.txt", "ch2.txt"}));
  vm.CompileFile = [](std::string_view) { return std::string("cErr"); };
  EXPECT_EQ(vm.Jump("ch3.txt"), "cErr");
  vm.CompileFile = nullptr;
  EXPECT_EQ(vm.Jump("ch4.txt"), "クラス初期化失敗(WinInterpriter.New)");
}

TEST_F(VirtualMachineTest, GlobalAssignmentSetsWhateverTheOperatorAndWritesThePreferenceFile) {
  testsupport::TempDir root;
  App::Root = platform::FolderItem(root.Path());
  DeclareGame();
  const int32_t g = vm.gV.vIndex("%!g", true);
  vm.Ini.Load();
  asmb::Program p;
  p.Rec(kLoadA, RawInt(3)).Rec(kLoadB, RawInt(g)).Rec(kSetGlobalInt, Expr(Int(7))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(vm.gV.vInt[size_t(g)], 7);  // code 3 would have multiplied 0 by 7
  std::string encoded;
  ASSERT_EQ(vm.gV.SaveEncode(encoded), "");
  EXPECT_EQ(vm.Ini.gVar, encoded);
  EXPECT_NE(testsupport::ReadFile(root.Path() / "Vlkr.ini").find(vm.Ini.gVar), std::string::npos);
}

TEST_F(VirtualMachineTest, PackagedGamesMarkLinesReadAndSaveWhenYieldingOnNewText) {
  testsupport::TempDir root;
  App::Root = platform::FolderItem(root.Path());
  DeclareGame();
  files.IsVKD = true;
  window.zSeenStared = true;
  asmb::Program p;
  p.Rec(kNop).Rec(kHalt);
  Load(p);
  vm.Ini.Load();
  ram.MENU->kNextRead = true;
  vm.Main();
  EXPECT_TRUE(vm.Read.GetBit(0) && vm.Read.GetBit(1));
  EXPECT_FALSE(ram.MENU->kNextRead);  // skipping read text stops at unread text
  const std::filesystem::path ini = root.Path() / "Vlkr.ini";
  ASSERT_TRUE(std::filesystem::exists(ini));
  std::filesystem::remove(ini);
  vm.Main();  // the halt again: read before, so no save
  EXPECT_FALSE(std::filesystem::exists(ini));
}

TEST_F(VirtualMachineTest, DevelopmentRunsKeepNoReadFlags) {
  testsupport::TempDir root;
  App::Root = platform::FolderItem(root.Path());
  DeclareGame();
  window.zSeenStared = true;
  asmb::Program p;
  p.Rec(kHalt);
  Load(p);
  vm.Ini.Load();
  vm.Main();
  EXPECT_FALSE(vm.Read.Data);
  EXPECT_FALSE(std::filesystem::exists(root.Path() / "Vlkr.ini"));
}

}  // namespace virtualmachinetest
}  // namespace

namespace {
namespace virtualmachinetest {

TEST_F(VirtualMachineTest, GameIdentityMakesTheKeyAfterTheLastOfTitleAuthorAndId) {
  asmb::Program p;
  p.Rec(0xC010, RawInt(1)).Rec(0xC012, RawInt(2))
      .Rec(0xC002, Expr(Text("ID"))).Rec(0xC000, Expr(Text("Title")))
      .Rec(0xC003, Expr(Text("(c) 2026"))).Rec(0xC005, Expr(Text("https://example.org/")))
      .Rec(0xC001, Expr(Text("Author"))).Rec(0xC013, RawInt(7)).Rec(kHalt);
  Run(p);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(App::GameID.Bytes(),
            std::string("\xc2\xf0\x4f\x42\x4c\x6d\x96\x41\x4d\x47\x60\x9b\x4b\x40\x4a\xb4", 16));
  EXPECT_EQ(ram.GLBL->Rights, "(c) 2026");
  EXPECT_EQ(ram.GLBL->URL, "https://example.org/");
  EXPECT_EQ(ram.GLBL->VersStr(), "1.0.2.7");
  // The version's fourth number, set after the identity was made, is in the saves' version as
  // About shows it.
  EXPECT_EQ(ram.GLBL->SaveHead[1], std::string("\x01\x00\x02\x07", 4));
}

TEST_F(VirtualMachineTest, PlayerNames) {
  asmb::Program p;
  p.Rec(0x4C01, Expr(Text("山田"))).Rec(0x4C02, Expr(Text("花子")))
      .Rec(0x4C04, Expr(Text("桜"))).Rec(0x4C00, Expr(asmb::Int(0))).Rec(kHalt);
  Run(p);
  EXPECT_EQ(ram.PLYR->LstName.Origin, "山田");
  EXPECT_EQ(ram.PLYR->LstName.Value, "山田");  // no name given yet: the default stands
  EXPECT_EQ(ram.PLYR->FstName.Origin, "花子");
  EXPECT_EQ(ram.PLYR->FstName.Value, "桜");
  EXPECT_FALSE(ram.PLYR->Replaceable);
  asmb::Program bad;
  bad.Rec(0x4C05);
  vm.yErr.clear();
  Run(bad);
  EXPECT_EQ(errors.back(), "0 :未定義命令 4C05H");
}

}  // namespace virtualmachinetest
}  // namespace

namespace {
namespace virtualmachinetest {

TEST_F(VirtualMachineTest, MenuSettings) {
  asmb::Program p;
  p.Rec(0x1100, Expr(asmb::Int(1))).Rec(0x1110, Expr(asmb::Int(1))).Rec(0x1140, Expr(asmb::Int(0)))
      .Rec(0x1160, Expr(asmb::Int(1))).Rec(0x1142, Expr(Text("title.txt")))
      .Rec(0x1132, Expr(Text("prefs.txt@top"))).Rec(0x11F0, Expr(Text("man/index.html")))
      .Rec(0x11F1, Expr(Text("help.txt"))).Rec(kHalt);
  ram.MENU->TitleEnabled = true;
  ram.MENU->BackDisabled = true;
  Run(p);
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(ram.MENU->LoadEnabled && ram.MENU->SaveEnabled);
  EXPECT_FALSE(ram.MENU->TitleEnabled);
  EXPECT_FALSE(ram.MENU->BackDisabled);  // stored as the negation: the back log is on
  EXPECT_EQ(ram.FILE->Title, "title.txt");
  EXPECT_EQ(ram.FILE->Prefs, "prefs.txt@top");
  EXPECT_EQ(ram.FILE->Help, "man/index.html");
  EXPECT_EQ(ram.FILE->HelpAs, "help.txt");
}

}  // namespace virtualmachinetest
}  // namespace
