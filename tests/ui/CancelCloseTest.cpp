// Closing the player's window: when it asks about saving, and what each answer does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PresentStatus.h"
#include "support/ModalDriver.h"
#include "support/SavingGame.h"
#include "vm/Opcodes.h"
#include "ui/PrMenuItem.h"
#include "ui/WinCancelClose.h"

namespace {

using platform::DialogWindow;
using platform::FileDialog;
using platform::FolderItem;

class CancelCloseTest : public testsupport::SavingGame {
 protected:
  void SetUp() override {
    SavingGame::SetUp();
    ASSERT_EQ(screen.Init(64, 48), "");
    // A packaged game that allows saving and has changed since its last save.
    files.IsVKD = true;
    ram.MENU->SaveEnabled = true;
    ram.SAVE->Changed = true;
    window.Status = PresentStatus::ClickWaitCursor;
  }
  void TearDown() override {
    FileDialog::WhenShown = nullptr;
    SavingGame::TearDown();
  }

  static testsupport::ModalDriver::Answer Press(int button) {
    return [button](DialogWindow& w) { w.PressButton(button); };
  }
  static testsupport::ModalDriver::Answer Key(DialogWindow::Key key) {
    return [key](DialogWindow& w) { w.PressKey(key); };
  }
};

TEST_F(CancelCloseTest, QuitsWithoutAskingWhenNothingWouldBeLost) {
  struct Case {
    const char* what;
    std::function<void()> setup;
  };
  const Case cases[] = {
      {"a development run", [this] { files.IsVKD = false; }},
      {"saving switched off", [this] { ram.MENU->SaveEnabled = false; }},
      {"nothing to save", [this] { ram.SAVE->Changed = false; }},
      {"a game-drawn screen holds a play saved as it is",
       [this] {
         ram.SAVE->BufTemp = "held";
         ram.SAVE->HeldChanged = false;
       }},
      {"the play fades out for a load", [this] { window.Status = PresentStatus::LeaveForLoad; }},
      {"the play fades out for the title",
       [this] { window.Status = PresentStatus::LeaveForTitle; }},
      {"a load is being restored", [this] { window.Status = PresentStatus::Restoring; }},
      {"the configuration part still runs: no play yet, and its saves are refused",
       [this] { vm.SettingEnded = false; }},
  };
  for (const Case& c : cases) {
    vm.SettingEnded = true;
    files.IsVKD = true;
    ram.MENU->SaveEnabled = true;
    ram.SAVE->Changed = true;
    ram.SAVE->BufTemp.clear();
    ram.SAVE->HeldChanged = true;
    window.Status = PresentStatus::ClickWaitCursor;
    c.setup();
    testsupport::ModalDriver driver({});
    EXPECT_FALSE(window.CancelClose(false)) << c.what;
    EXPECT_TRUE(App::Qing) << c.what;
    EXPECT_EQ(driver.Shown(), 0u) << c.what;
    App::Qing = false;
  }
}

// The game's own save screen holds the play aside: the close asks about that play, whatever
// the screen's own save points did meanwhile, and "セーブする" writes it, not the screen,
// over the current file or through the save dialog. Loading the file resumes the held play,
// and once it is saved the next close quits without asking.
TEST_F(CancelCloseTest, TheGamesOwnScreenAsksAndSavesThePlayItHolds) {
  asmb::Program p;
  SetX(p, x, 1);
  p.Rec(Opcodes::kHalt);  // the play waits here
  p.Anchor("main.txt@screen");
  SetX(p, x, 2);
  p.Rec(Opcodes::kHalt);  // the screen waits here
  constexpr int32_t kPlayLine = 3;
  constexpr int32_t kScreenLine = 7;
  const FolderItem file(dir.Path() / "held.sav");
  struct Case {
    const char* what;
    bool current;  // a current save file, else the save dialog
  };
  for (const Case c : {Case{"over the current file", true}, Case{"through the dialog", false}}) {
    SCOPED_TRACE(c.what);
    // Each case is a play of its own, not the play the case before loaded.
    *ram.SAVE = SaveLocal();
    testsupport::InstallResumeSection(*ram.SAVE, vm);
    NewRun();
    file.Delete();
    ram.SAVE->sFile = c.current ? file : FolderItem();
    int dialogs = 0;
    FileDialog::WhenShown = [&](const FileDialog::Request&) {
      ++dialogs;
      return file;
    };
    Run(p);
    ram.SAVE->sPtrFlag = false;
    ram.SAVE->NextSavePtr(kPlayLine);
    ram.FILE->SaveAs = "main.txt@screen";
    EXPECT_FALSE(ram.MENU->DoMenu(PrMenuItem::kCmdSaveAs)) << "the screen opened";
    ASSERT_EQ(vm.tLine, kScreenLine);
    const std::string held = ram.SAVE->BufTemp;
    ASSERT_FALSE(held.empty());
    // The screen passes a save point of its own.
    ram.SAVE->sPtrFlag = false;
    ram.SAVE->NextSavePtr(kScreenLine);

    testsupport::ModalDriver driver({Key(DialogWindow::Key::Return)});
    EXPECT_TRUE(window.CancelClose(false));
    EXPECT_FALSE(App::Qing);
    EXPECT_EQ(driver.Shown(), 1u);
    EXPECT_EQ(dialogs, c.current ? 0 : 1);
    ASSERT_TRUE(file.Exists());
    EXPECT_EQ(testsupport::ReadFile(file.Path()).substr(32), held) << "the held play's bytes";
    EXPECT_EQ(ram.SAVE->BufTemp, held) << "the screen runs on";
    EXPECT_EQ(X(), 2);
    EXPECT_FALSE(window.CancelClose(false)) << "saved: the next close quits without asking";
    EXPECT_TRUE(App::Qing);
    EXPECT_EQ(driver.Shown(), 1u);

    App::Qing = false;
    ram.SAVE->BufTemp.clear();
    ASSERT_TRUE(ram.SAVE->LoadFileToBuf(file));
    EXPECT_EQ(ram.SAVE->LoadBufToMem(true), "");
    EXPECT_EQ(vm.tLine, kPlayLine);
    EXPECT_EQ(X(), 1);
  }
}

// Leaving the game's own screen by its cancel gives the play back as saved as it was when the
// screen took it: the screen's own save points do not count, and neither does the page the
// play resumes on offering its save point once more.
TEST_F(CancelCloseTest, AfterTheGamesOwnScreenIsCancelledTheCloseAsksOnlyForUnsavedPlay) {
  asmb::Program p;
  SetX(p, x, 1);
  p.Rec(Opcodes::kSavePoint);  // the page in play
  p.Rec(Opcodes::kHalt);
  p.Anchor("main.txt@screen");
  SetX(p, x, 2);
  p.Rec(Opcodes::kSavePoint);  // the screen's own page
  p.Rec(Opcodes::kHalt);
  const FolderItem file(dir.Path() / "play.sav");
  for (const bool saved : {true, false}) {
    SCOPED_TRACE(saved ? "saved before the screen" : "moved since its last save");
    NewRun();
    Run(p);
    ASSERT_TRUE(ram.SAVE->Changed);
    if (saved) {
      ASSERT_EQ(ram.SAVE->SaveMemToBuf(), "");
      ASSERT_TRUE(ram.SAVE->SaveBufToFile(file));
    }
    ram.FILE->SaveAs = "main.txt@screen";
    EXPECT_FALSE(ram.MENU->DoMenu(PrMenuItem::kCmdSaveAs)) << "the screen opened";
    ASSERT_EQ(vm.tLine, 9);
    EXPECT_TRUE(ram.SAVE->Changed) << "the screen's own page";

    ASSERT_EQ(ram.MENU->mFileCancelled(), "");
    ASSERT_EQ(vm.tLine, 3);
    vm.Main();  // the page in play again
    EXPECT_EQ(vm.tLine, 4);
    EXPECT_EQ(X(), 1);
    EXPECT_EQ(ram.SAVE->Changed, !saved);
    testsupport::ModalDriver driver({Press(WinCancelClose::kCancel)});
    EXPECT_EQ(window.CancelClose(false), !saved);
    EXPECT_EQ(App::Qing, saved);
    EXPECT_EQ(driver.Shown(), saved ? 0u : 1u);
    App::Qing = false;
  }
}

TEST_F(CancelCloseTest, AQuitUnderWayClosesWithoutAnything) {
  App::Qing = true;
  testsupport::ModalDriver driver({});
  EXPECT_FALSE(window.CancelClose(true));
  EXPECT_EQ(driver.Shown(), 0u);
}

TEST_F(CancelCloseTest, QuitWithoutSavingOrCancel) {
  testsupport::ModalDriver driver({Press(WinCancelClose::kQuit), Key(DialogWindow::Key::Escape)});
  EXPECT_FALSE(window.CancelClose(false));
  EXPECT_TRUE(App::Qing);
  App::Qing = false;
  EXPECT_TRUE(window.CancelClose(false)) << "Escape is cancel";
  EXPECT_FALSE(App::Qing);
  EXPECT_TRUE(ram.SAVE->Changed);
  EXPECT_EQ(driver.Shown(), 2u);
}

TEST_F(CancelCloseTest, SaveOverwritesTheCurrentFileAndTheNextCloseQuits) {
  const FolderItem file(dir.Path() / "current.sav");
  ram.SAVE->sFile = file;
  std::string explanation;
  testsupport::ModalDriver driver({[&](DialogWindow& w) {
    explanation = WinCancelClose::Current()->Explanation();
    w.PressKey(DialogWindow::Key::Return);
  }});
  EXPECT_TRUE(window.CancelClose(false));
  EXPECT_FALSE(App::Qing);
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(ram.SAVE->Changed);
  EXPECT_EQ(explanation, "[セーブする]ボタンは以下のファイルに上書きします。\n" + file.AbsolutePath());
  EXPECT_FALSE(window.CancelClose(false)) << "saved: the second close quits without asking";
  EXPECT_TRUE(App::Qing);
  EXPECT_EQ(driver.Shown(), 1u);
}

TEST_F(CancelCloseTest, SaveWithoutAFileRunsSaveAs) {
  std::string explanation;
  int dialogs = 0;
  FileDialog::WhenShown = [&](const FileDialog::Request&) {
    ++dialogs;
    return FolderItem();  // the player cancels the save dialog
  };
  testsupport::ModalDriver driver({[&](DialogWindow& w) {
    explanation = WinCancelClose::Current()->Explanation();
    w.PressButton(WinCancelClose::kSave);
  }});
  EXPECT_TRUE(window.CancelClose(false));
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(explanation, "セーブしないと、現在のプレイ内容は失われます。");
  EXPECT_FALSE(App::Qing);
  EXPECT_TRUE(ram.SAVE->Changed) << "nothing saved: the next close asks again";
}

// A close request while the question or its save dialog is open belongs to the first one:
// nothing is asked twice and nothing quits under the player.
TEST_F(CancelCloseTest, ACloseDuringTheQuestionOrItsSaveDialogAsksOnce) {
  window.Status = PresentStatus::Flash;  // a transition runs: the question is asked all the same
  std::vector<bool> inner;
  FileDialog::WhenShown = [&](const FileDialog::Request&) {
    inner.push_back(window.CancelClose(false));
    return FolderItem();
  };
  testsupport::ModalDriver driver({[&](DialogWindow& w) {
    inner.push_back(window.CancelClose(false));
    w.PressButton(WinCancelClose::kSave);
  }});
  EXPECT_TRUE(window.CancelClose(false));
  EXPECT_EQ(inner, (std::vector<bool>{true, true}));
  EXPECT_EQ(driver.Shown(), 1u);
  EXPECT_FALSE(App::Qing);
  EXPECT_TRUE(ram.SAVE->Changed);
}

// The scenario's own quit goes through the same question as the close box: it quits only when
// nothing would be lost or the player says so; otherwise the machine stays on the quit.
TEST_F(CancelCloseTest, TheScenariosQuitAsksAsTheCloseBoxDoes) {
  asmb::Program p;
  SetX(p, x, 1);
  p.Rec(Opcodes::kQuit);
  SetX(p, x, 2);
  p.Rec(Opcodes::kHalt);
  constexpr int32_t kQuitLine = 3;
  const FolderItem file(dir.Path() / "current.sav");
  struct Case {
    const char* what;
    bool packaged;
    std::vector<testsupport::ModalDriver::Answer> answers;
    bool quits;
  };
  const Case cases[] = {
      {"a development run quits at once", false, {}, true},
      {"cancel keeps the game", true, {Key(DialogWindow::Key::Escape)}, false},
      {"quit without saving", true, {Press(WinCancelClose::kQuit)}, true},
      {"save keeps the game", true, {Press(WinCancelClose::kSave)}, false},
  };
  for (const Case& c : cases) {
    NewRun();
    files.IsVKD = c.packaged;
    ram.SAVE->Changed = true;
    ram.SAVE->sFile = file;
    testsupport::ModalDriver driver(c.answers);
    Run(p);
    EXPECT_EQ(App::Qing, c.quits) << c.what;
    EXPECT_EQ(driver.Shown(), c.answers.size()) << c.what;
    EXPECT_EQ(X(), 1) << c.what << ": nothing after the quit runs";
    if (!c.quits) {
      EXPECT_EQ(vm.tLine, kQuitLine) << c.what;
    }
  }
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(ram.SAVE->Changed) << "the last case saved";
}

}  // namespace
