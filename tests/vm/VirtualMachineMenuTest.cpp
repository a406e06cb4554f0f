// The menu instructions: the game's own load and save screens in packaged and development
// runs, the file dialogs, the player's commands run from the scenario and the menu buttons.

#include <gtest/gtest.h>

#include <algorithm>

#include "player/PresentStatus.h"
#include "support/SavingGame.h"
#include "support/ScenarioAsm.h"
#include "vm/Opcodes.h"

namespace {

using namespace Opcodes;
using asmb::Expr;
using asmb::Int;
using asmb::RawInt;
using asmb::Text;
using platform::FileDialog;
using platform::FolderItem;

class VirtualMachineMenuTest : public testsupport::SavingGame {
 protected:
  bool Called(const std::string& line) const {
    return std::find(window.calls.begin(), window.calls.end(), line) != window.calls.end();
  }
  // The dialog answers with `file` and counts how often it was shown.
  void AnswerDialogs(FolderItem file) {
    dialogs = 0;
    FileDialog::WhenShown = [this, file](const FileDialog::Request&) {
      ++dialogs;
      return file;
    };
  }

  // A game that sets %x to 1, names its screen `anchor` with `nameOp`, runs it with `runOp` and
  // halts (0-6); the screen sets %x to 2 (7-9) and goes on with what the test adds.
  asmb::Program GameWithScreen(uint16_t nameOp, uint16_t runOp, const std::string& anchor) const {
    asmb::Program p;
    p.Anchor("main.txt@").Rec(kAnchor, Expr(Text("main.txt@")));
    SetX(p, x, 1);
    p.Rec(nameOp, Expr(Text(anchor))).Rec(runOp).Rec(kHalt).Anchor(anchor);
    SetX(p, x, 2);
    return p;
  }

  int dialogs = 0;
};

// A packaged game: the load run jumps into the screen, the dialog end brings the game back as
// it stood, after the run instruction.
TEST_F(VirtualMachineMenuTest, ALoadScreenAndItsEndInAPackagedGame) {
  files.IsVKD = true;
  asmb::Program p = GameWithScreen(kMenuLoadScenario, kMenuLoad, "load.txt@top");
  p.Rec(kDialogFileEnd).Rec(kHalt);  // 10, 11
  Run(p);
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(ram.FILE->Open, "load.txt@top");
  EXPECT_EQ(vm.tLine, 6);
  EXPECT_EQ(X(), 1) << "the variables as they were when the screen opened";
  EXPECT_EQ(ram.SAVE->sPtr, 6);
  EXPECT_EQ(ram.SAVE->BufTemp, "");
  EXPECT_TRUE(ram.MENU->SkpAccept);
  EXPECT_TRUE(Called("EraseUpperLayers"));
  EXPECT_EQ(dialogs, 0);
}

TEST_F(VirtualMachineMenuTest, ASaveOnTheSaveScreenResumesAfterTheSaveRun) {
  files.IsVKD = true;
  asmb::Program p = GameWithScreen(kMenuSaveScenario, kMenuSaveAs, "save.txt@top");
  p.Rec(kSaveLocal, Expr(Text("slot1"))).Rec(kDialogFileEnd).Rec(kHalt);  // 10-12
  Run(p);
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(vm.tLine, 6);
  const FolderItem slot(dir.Path() / "save" / "slot1.sav");
  ASSERT_TRUE(slot.Exists());

  vm.cV.vInt[size_t(x)] = 5;
  vm.tLine = 11;
  ASSERT_TRUE(ram.SAVE->LoadFileToBuf(slot));
  EXPECT_EQ(ram.SAVE->LoadBufToMem(true), "");
  EXPECT_EQ(vm.tLine, 6);
  EXPECT_EQ(X(), 1) << "the game as it stood, not the screen";
}

// A development run compiles each screen into a bank of its own at once and keeps running its
// own scenario; the load run swaps the screen in at its anchor, as the packaged game jumps there.
TEST_F(VirtualMachineMenuTest, DevelopmentScreensAreCompiledAsideAndRunFromTheirAnchors) {
  std::vector<std::string> compiled;
  const int32_t index = x;
  vm.CompileFile = [&, index](std::string_view file) {
    compiled.emplace_back(file);
    asmb::Program screen;
    screen.Rec(kHalt);                                         // 0: another screen of the file
    screen.Anchor("load.txt@top");
    SetX(screen, index, 7);                                    // 1-3
    screen.Rec(kDialogFileEnd).Rec(kHalt);                     // 4, 5
    screen.Into(vm.SNA.sMain());
    return std::string();
  };
  asmb::Program game;
  game.Anchor("game.txt@").Rec(kAnchor, Expr(Text("game.txt@")))  // 0
      .Rec(kMenuLoadScenario, Expr(Text("load.txt@top")))          // 1
      .Rec(kHalt);                                                 // 2
  Run(game);
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(compiled, std::vector<std::string>{"load.txt"});
  EXPECT_EQ(vm.tLine, 2);
  EXPECT_EQ(vm.SNA.sMain().Count(), 3);
  EXPECT_EQ(vm.SNA.sMain().Anc, (AnchorTable{{"game.txt@", 0}}));
  EXPECT_EQ(vm.SNA.CurPtr.Anc, "game.txt@");
  EXPECT_FALSE(vm.SNA.sTemp().Dat);
  const ScenBank& bank3 = *vm.SNA.Item[3];
  EXPECT_EQ(bank3.Count(), 6);
  EXPECT_EQ(files.Src.AncDecode(bank3.AncBlock), (AnchorTable{{"load.txt@top", 1}}));

  asmb::Program run;
  run.Anchor("game.txt@").Rec(kAnchor, Expr(Text("game.txt@")))  // 0
      .Rec(kMenuLoadScenario, Expr(Text("load.txt@top")))        // 1
      .Rec(kMenuLoad)                                            // 2
      .Rec(kHalt);                                               // 3
  Run(run);
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(vm.cV.vInt[size_t(x)], 0) << "the screen ran and the game came back as it was";
  EXPECT_EQ(vm.tLine, 3);
  EXPECT_EQ(vm.SNA.sMain().Count(), 4) << "the game's own bank again";
  EXPECT_EQ(vm.SNA.sMain().Anc, (AnchorTable{{"game.txt@", 0}}));
  EXPECT_FALSE(vm.SNA.sTemp().Dat);
}

TEST_F(VirtualMachineMenuTest, TheScreenRunsFromItsAnchor) {
  vm.CompileFile = [&](std::string_view) {
    asmb::Program screen;
    SetX(screen, x, 7);
    screen.Anchor("save.txt@top").Rec(kHalt);
    screen.Into(vm.SNA.sMain());
    return std::string();
  };
  asmb::Program run;
  run.Rec(kMenuSaveScenario, Expr(Text("save.txt@top"))).Rec(kMenuSaveAs).Rec(kHalt);
  Run(run);
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(X(), 0) << "the part of the file before the screen's anchor never ran";
  EXPECT_EQ(vm.tLine, 3) << "halted in the screen, at its anchor";
  EXPECT_EQ(vm.SNA.sTemp().Count(), 3) << "the game waits in the stash";
}

TEST_F(VirtualMachineMenuTest, ADevelopmentScreenThatCannotBeEnteredEndsTheRun) {
  struct Case { std::string compileError, error; };
  const Case cases[] = {
      {"", "load.txt@top (load.txt@top) が見つかりません"},
      {"cErr", "cErr"},
  };
  for (const Case& c : cases) {
    NewRun();
    const std::string compileError = c.compileError;
    vm.CompileFile = [&, compileError](std::string_view) {
      asmb::Program other;
      other.Rec(kHalt);
      other.Into(vm.SNA.sMain());
      return compileError;
    };
    asmb::Program p;
    p.Rec(kMenuLoadScenario, Expr(Text("load.txt@top"))).Rec(kHalt);
    Run(p);
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
  }
}

TEST_F(VirtualMachineMenuTest, WithoutAScreenTheLoadRunShowsTheDialog) {
  asmb::Program p;
  p.Rec(kMenuLoad);
  SetX(p, x, 3);
  p.Rec(kHalt);
  AnswerDialogs(FolderItem());  // cancelled: the scenario goes on
  Run(p);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(X(), 3);
  EXPECT_FALSE(ram.MENU->SkpAccept);

  // A screen is set, but Option is held: the dialog again, and a file that is no save.
  ram.FILE->Open = "load.txt@top";
  platform::Keyboard::AltForTest = [] { return true; };
  AnswerDialogs(FolderItem(dir.Write("bad.sav", "no")));
  vm.cV.vInt[size_t(x)] = 0;
  Run(p);
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(X(), 3);
  EXPECT_EQ(cautions, std::vector<std::string>{
                          "ファイル bad.sav はセーブファイルではないため、ロードできません"});
  EXPECT_EQ(ram.SAVE->BufTemp, "");
}

TEST_F(VirtualMachineMenuTest, AFileChosenForLoadingStopsTheMachineForTheLoadTransition) {
  ASSERT_EQ(ram.SAVE->SaveMemToBuf(), "");
  const FolderItem file(dir.Path() / "a.sav");
  ASSERT_TRUE(ram.SAVE->SaveBufToFile(file));
  ram.SAVE->sFile = {};
  AnswerDialogs(file);
  asmb::Program p;
  p.Rec(kMenuLoad);
  SetX(p, x, 3);
  p.Rec(kHalt);
  Run(p);
  EXPECT_EQ(X(), 0) << "the machine waits for the loaded game";
  EXPECT_EQ(window.Status, PresentStatus::LeaveForLoad);
  EXPECT_TRUE(Called("mDrawStart 702 8 0x0"));
  EXPECT_EQ(ram.SAVE->sFile.Path(), file.Path());
  EXPECT_TRUE(errors.empty());
}

// Nothing but a load leaves the scene: after the save dialog, cancelled or saved, the
// scenario goes on with its next line.
TEST_F(VirtualMachineMenuTest, TheSaveRunGoesOnAfterTheDialog) {
  const FolderItem chosen(dir.Path() / "chosen.sav");
  for (const FolderItem& answer : {FolderItem(), chosen}) {
    AnswerDialogs(answer);
    asmb::Program p;
    p.Rec(kMenuSaveAs);
    SetX(p, x, 3);
    p.Rec(kHalt);
    vm.cV.vInt[size_t(x)] = 0;
    Run(p);
    EXPECT_EQ(vm.tLine, 4) << "halted after the lines after the run instruction";
    EXPECT_EQ(X(), 3);
  }
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(chosen.Exists());
  EXPECT_EQ(ram.SAVE->sFile.Path(), chosen.Path());
}

TEST_F(VirtualMachineMenuTest, DialogEndOutsideAScreenChangesNothing) {
  asmb::Program p;
  p.Rec(kDialogFileEnd);
  SetX(p, x, 3);
  p.Rec(kHalt);
  Run(p);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(X(), 3);
  EXPECT_EQ(vm.tLine, 4);
}

TEST_F(VirtualMachineMenuTest, ADamagedCaptureEndsTheRunAtDialogEnd) {
  ram.SAVE->BufTemp = "not a save body";
  asmb::Program p;
  p.Rec(kDialogFileEnd).Rec(kHalt);
  Run(p);
  EXPECT_EQ(errors, std::vector<std::string>{"整合性のないセーブファイルです"});
}

// A mode or the full screen moves no place, and a back-log line with no text before it has
// nothing to read back: the scenario goes on with its next instruction after each.
TEST_F(VirtualMachineMenuTest, CommandsRunWithoutWaiting) {
  PrMenuItem& menu = *ram.MENU;
  int prefs = 0;
  menu.OpenPrefs = [&] { ++prefs; };
  asmb::Program p;
  p.Rec(kMenuAuto).Rec(kMenuSkipRead).Rec(kMenuSkipSelect).Rec(kMenuFullScreen)
      .Rec(kMenuBacklog);
  SetX(p, x, 3);
  p.Rec(kHalt);
  Run(p);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(X(), 3);
  EXPECT_NE(window.Status, PresentStatus::BackLog);
  EXPECT_TRUE(menu.kAuto && menu.kNextRead && menu.kNextSel);
  EXPECT_TRUE(window.FullScr);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"TimerStop", "TimerStop", "TimerStop",
                                                    "FullScreenWindow"}));

  asmb::Program prefsRun;
  prefsRun.Rec(kMenuPrefs).Rec(kHalt);
  Run(prefsRun);
  EXPECT_EQ(prefs, 1);
  EXPECT_FALSE(menu.SkpAccept);
  EXPECT_FALSE(menu.kNextRead || menu.kNextSel) << "the player's preference ends skipping";
  EXPECT_TRUE(menu.kAuto);
}

// The title line waits for its fade to the title, whatever follows it: the end of the bank
// (the last line of a file), or lines that would set %x and show a page; none of them runs.
// The fade's end enters the title scenario.
TEST_F(VirtualMachineMenuTest, TheTitleLineWaitsForItsFadeAndRunsNoLineAfterIt) {
  files.IsVKD = true;
  vm.SettingEnded = true;
  ram.FILE->Title = "main.txt@title";
  for (const bool last : {true, false}) {
    SCOPED_TRACE(last ? "last" : "followed by lines");
    NewRun();
    window.calls.clear();
    window.Status = PresentStatus::Idle;
    asmb::Program p;
    p.Anchor("main.txt@title").Rec(kAnchor, Expr(Text("main.txt@title")));
    SetX(p, x, 7);
    p.Rec(kHalt);
    const int32_t start = p.Count();
    SetX(p, x, 1);
    p.Rec(kMenuTitle);
    if (!last) {
      SetX(p, x, 3);
      p.Rec(kBodyText, asmb::Inline(Text("次のページ"))).Rec(kHalt);
    }
    Run(p, start);
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(window.Status, PresentStatus::LeaveForTitle);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"EraseUpperLayers", "mDrawStart 702 8 0x0"}));
    window.MenuTitleCompleted();  // the fade's end
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(X(), 7) << "the title scenario runs";
  }
}

// The title line in a game's own load screen leaves the screen for the title: the play that
// the screen held is let go, as a load from the screen lets it go, so that it holds no menu
// back at the title.
TEST_F(VirtualMachineMenuTest, TheTitleFromALoadScreenLetsTheHeldPlayGo) {
  files.IsVKD = true;
  vm.SettingEnded = true;
  ram.FILE->Title = "title.txt@";
  asmb::Program p = GameWithScreen(kMenuLoadScenario, kMenuLoad, "load.txt@top");
  p.Rec(kMenuTitle).Rec(kHalt);  // 10, 11
  p.Anchor("title.txt@").Rec(kAnchor, Expr(Text("title.txt@")));
  SetX(p, x, 9);
  p.Rec(kHalt);
  Run(p);
  ASSERT_TRUE(errors.empty()) << errors[0];
  EXPECT_FALSE(ram.SAVE->BufTemp.empty()) << "the screen holds the play";
  window.MenuTitleCompleted();  // the fade's end
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_EQ(X(), 9) << "the title scenario runs";
  EXPECT_TRUE(ram.SAVE->BufTemp.empty());
}

// Turning auto mode on ends the main window's timer run, whose end resumes the machine: the
// run under way must not be entered a second time.
TEST_F(VirtualMachineMenuTest, AResumeDuringTheRunDoesNotEnterItAgain) {
  struct ResumingWindow : testsupport::RecordingWindow {
    void TimerStop() override { Globals::CPU->Main(); }
  } resuming;
  Globals::WND = &resuming;
  asmb::Program p;
  p.Rec(kMenuAuto);
  SetX(p, x, 1);
  p.Rec(kHalt);
  Run(p);
  EXPECT_TRUE(errors.empty()) << errors[0];
  EXPECT_TRUE(ram.MENU->kAuto);
  EXPECT_EQ(vm.tLine, 4);
}

class MenuButtonTest : public VirtualMachineMenuTest {
 protected:
  void SetUp() override {
    VirtualMachineMenuTest::SetUp();
    // Two columns (picture, mask) by four rows of 2 x 2 cells: row r is grey 10 * (r + 1).
    std::string sheet = "P6\n4 8\n255\n";
    for (int y = 0; y < 8; ++y) {
      for (int px = 0; px < 4; ++px) sheet += std::string(3, char(px < 2 ? 10 * (y / 2 + 1) : 200));
    }
    dir.Write("data/btn.ppm", sheet);
    dir.Write("data/dot.ppm", "P6\n1 1\n255\n\x01\x02\x03");
    ASSERT_EQ(files.Init(FolderItem(dir.Path())), "");
    files.Arc.Path = {"", "btn.ppm", "dot.ppm", "nope.png"};
  }
};

TEST_F(MenuButtonTest, AButtonIsMadeHiddenAndSetUp) {
  asmb::Program p;
  p.Rec(kMenuButtonCommand, Expr(Int(256)))  // no button yet: nothing
      .Rec(kMenuButton, RawInt(1))
      .Rec(kMenuButtonCommand, Expr(Int(258)))
      .Rec(kMenuButtonAutoVisible, Expr(Int(1)))
      .Rec(kMenuButtonLeft, Expr(Int(10)))
      .Rec(kMenuButtonTop, Expr(Int(20)))
      .Rec(kEvalA, Expr(asmb::System(0x11EF)))
      .Rec(kMenuButtonsVisible, Expr(Int(1)))
      .Rec(kEvalB, Expr(asmb::System(0x11EF)))
      .Rec(kHalt);
  Run(p);
  ASSERT_TRUE(errors.empty()) << errors[0];
  ASSERT_EQ(controls.MenB.size(), 1u);
  const ObjSelButton& b = controls.MenB[0];
  EXPECT_EQ(b.MnCmd, 258);
  EXPECT_TRUE(b.MnVisBase);
  EXPECT_EQ(b.Pos.Left, 10);
  EXPECT_EQ(b.Pos.Top, 20);
  EXPECT_TRUE(b.Ena);
  EXPECT_EQ(vm.xA, 0) << "a new button is hidden";
  EXPECT_EQ(vm.xB, 1);
  EXPECT_TRUE(b.Vis);
  EXPECT_EQ(b.tCSS.fSize, screen.CSS.fSize);
  EXPECT_EQ(b.CellWidth(), 2);
  const PictureEx* cells[] = {&b.qNorm, &b.qOver, &b.qPush, &b.qDisa};
  for (int row = 0; row < 4; ++row) {
    const platform::Picture& face = cells[row]->pAll;
    ASSERT_EQ(face.Width(), 2);
    ASSERT_EQ(face.Height(), 2);
    EXPECT_EQ(face.Pixel(1, 1) & 0xFF, uint32_t(10 * (row + 1))) << row;
    EXPECT_EQ(face.MaskAt(0, 0), 200) << row;
  }

  asmb::Program hide;
  hide.Rec(kMenuButton, RawInt(1)).Rec(kMenuButtonsVisible, Expr(Int(0))).Rec(kHalt);
  Run(hide);
  ASSERT_EQ(controls.MenB.size(), 2u) << "buttons accumulate";
  EXPECT_FALSE(controls.MenB[0].Vis || controls.MenB[1].Vis);
  EXPECT_EQ(controls.MenB[1].MnCmd, 0);
}

TEST_F(MenuButtonTest, AButtonWithoutItsPictureEndsTheRun) {
  struct Case { int32_t item; std::string error; };
  const Case cases[] = {
      {3, "画像 nope.png が開けません(2)"},
      {2, "画像メモリ確保失敗(Button.Init.TempMask)"},  // no cell fits in one pixel
  };
  for (const Case& c : cases) {
    NewRun();
    asmb::Program p;
    p.Rec(kMenuButton, RawInt(c.item)).Rec(kHalt);
    Run(p);
    EXPECT_EQ(errors, std::vector<std::string>{c.error});
  }
}

TEST_F(VirtualMachineMenuTest, OtherSubsAreUndefined) {
  for (uint16_t op : {uint16_t(0x1103), uint16_t(0x11FE), uint16_t(0x1893)}) {
    NewRun();
    asmb::Program p;
    p.Rec(kNop).Rec(op);
    Run(p);
    EXPECT_EQ(errors, std::vector<std::string>{Undefined(2, op)});
  }
}

}  // namespace
