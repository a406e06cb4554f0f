/*
 * Checks the window that reports errors, cautions and notices, and whether the program quits or
 * goes on once it is answered. The first three tests build a WinError directly; the others go
 * through App::DlgError, App::DlgCaution and App::DlgNotice after InstallDialogWindows. One
 * fixture lends the globals its file manager, machine and main window, and Enter selects which of
 * them are present. A ModalDriver must exist before a modal window opens, with one answer for each
 * expected window. The quit hook records whether the main timer was running, which separates a
 * quit inside the window from one after it closed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "support/ModalDriver.h"
#include "support/TimerWindow.h"
#include "ui/InstallDialogWindows.h"
#include "ui/WinError.h"
#include "vm/VirtualMachine.h"

namespace {

using platform::DialogWindow;
using testsupport::ModalDriver;
using Icon = DialogWindow::Icon;
using Key = DialogWindow::Key;

constexpr int kQuit = 0;
constexpr int kContinue = 1;

// Enter turns these into globals: NoFileManager leaves Globals::DSK null, and the other two differ
// only in FileMgr::IsVKD, true for Packaged.
enum class RunMode { NoFileManager, Packaged, Development };

const char* ModeName(RunMode mode) {
  switch (mode) {
    case RunMode::NoFileManager:
      return "no file manager";
    case RunMode::Packaged:
      return "packaged";
    case RunMode::Development:
      break;
  }
  return "development";
}

// The globals an error meets: a file manager in one of the run modes, perhaps a machine, a
// main window whose timer the window stops, and a quit that notes how that timer stood.
class ErrorWindows : public testing::Test {
 protected:
  void SetUp() override {
    App::Qing = false;
    Globals::WND = &main;
    // The hook captures this fixture, so TearDown has to clear it before the fixture is destroyed.
    App::OnQuit = [this] { runningAtQuit.push_back(main.running); };
  }
  // The globals point at members of the fixture, which gtest destroys after each test, so they
  // must be null again before the next one. The three window hooks are cleared as well, which is
  // why tests of App::DlgError and its siblings call InstallDialogWindows themselves.
  void TearDown() override {
    App::Qing = false;
    App::Fatal = false;
    App::OnQuit = nullptr;
    App::ErrorWindow = nullptr;
    App::CautionWindow = nullptr;
    App::NoticeWindow = nullptr;
    Globals::WND = nullptr;
    Globals::DSK = nullptr;
    Globals::CPU = nullptr;
  }

  // Called once per case in the loops: it clears the quit flags and the recorded quits, so a case
  // that quit does not affect the next. IsVKD is false without a file manager too, but then DSK is
  // null and nothing reads it through the global.
  void Enter(RunMode mode, bool withMachine = false) {
    App::Qing = false;
    App::Fatal = false;
    runningAtQuit.clear();
    files.IsVKD = mode == RunMode::Packaged;
    Globals::DSK = mode == RunMode::NoFileManager ? nullptr : &files;
    Globals::CPU = withMachine ? &vm : nullptr;
  }

  FileMgr files;
  VirtualMachine vm;
  testsupport::TimerWindow main;
  std::vector<bool> runningAtQuit;  // one entry per quit
};

using WinErrorTest = ErrorWindows;

TEST_F(WinErrorTest, ErrorAndCautionPrepareTheButtonsTextAndIcon) {
  const std::string message = "ファイルが開けません(data/bg.png)\n二行目";
  struct Case {
    RunMode mode;
    bool error;
    std::string caption;
    bool continues;  // "継続" shown and enabled
    Icon icon;
  };
  // Only an error in development offers a second button; the caution rows repeat all three modes
  // to show that the mode makes no difference there.
  const Case cases[] = {
      {RunMode::NoFileManager, true, "終了", false, Icon::Stop},
      {RunMode::Packaged, true, "終了", false, Icon::Stop},
      {RunMode::Development, true, "終了", true, Icon::Stop},
      {RunMode::NoFileManager, false, "OK", false, Icon::Caution},
      {RunMode::Packaged, false, "OK", false, Icon::Caution},
      {RunMode::Development, false, "OK", false, Icon::Caution},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ModeName(c.mode)) + (c.error ? " error" : " caution"));
    Enter(c.mode);
    WinError window;
    const DialogWindow& w = window.Window();
    // The second button starts hidden and disabled, so finding it on after the call below proves
    // that Error turned it on.
    EXPECT_FALSE(w.ButtonVisible(kContinue));
    EXPECT_FALSE(w.ButtonEnabled(kContinue));
    if (c.error) {
      window.Error(message);
    } else {
      window.Caution(message);
    }
    EXPECT_EQ(window.Mode, c.error);
    EXPECT_EQ(w.StaticText(), message);
    EXPECT_EQ(w.ButtonCaption(kQuit), c.caption);
    EXPECT_TRUE(w.ButtonVisible(kQuit));
    EXPECT_EQ(w.ButtonVisible(kContinue), c.continues);
    EXPECT_EQ(w.ButtonEnabled(kContinue), c.continues);
    if (c.continues) {
      EXPECT_EQ(w.ButtonCaption(kContinue), "継続");
    }
    EXPECT_EQ(w.CurrentIcon(), c.icon);
    EXPECT_EQ(w.Title(), "");
  }
}

TEST_F(WinErrorTest, EveryButtonDismissesAndOnlyTheErrorsQuitButtonQuits) {
  struct Case {
    std::string name;
    bool error;
    ModalDriver::Answer answer;
    bool quits;
  };
  // Both helpers return an answer that captures its argument by value, because the answer runs
  // later, inside ShowModal, when the helper's own parameter is gone.
  const auto press = [](int index) { return [index](DialogWindow& w) { w.PressButton(index); }; };
  const auto key = [](Key k) { return [k](DialogWindow& w) { w.PressKey(k); }; };
  const Case cases[] = {
      {"error 終了", true, press(kQuit), true},
      {"error Return", true, key(Key::Return), true},
      {"error Enter", true, key(Key::Enter), true},
      {"error Escape", true, key(Key::Escape), true},
      {"error 継続", true, press(kContinue), false},
      {"caution OK", false, press(kQuit), false},
      {"caution Return", false, key(Key::Return), false},
      {"caution Escape", false, key(Key::Escape), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(RunMode::Development);
    ModalDriver driver({c.answer});
    WinError window;
    if (c.error) {
      window.Error("message");
    } else {
      window.Caution("message");
    }
    window.ShowModal();
    EXPECT_EQ(driver.Shown(), 1u);
    EXPECT_EQ(App::Qing, c.quits);
    // The quit starts from within the window, while the game still waits behind it.
    EXPECT_EQ(runningAtQuit, c.quits ? std::vector<bool>{false} : std::vector<bool>{});
  }
}

TEST_F(WinErrorTest, AHiddenSecondButtonDoesNotReact) {
  Enter(RunMode::Packaged);
  ModalDriver driver({[](DialogWindow& w) {
    w.PressButton(kContinue);
    // The press must leave the window open; the quit button is then needed to end ShowModal.
    EXPECT_TRUE(w.Visible());
    w.PressButton(kQuit);
  }});
  WinError window;
  window.Error("message");
  window.ShowModal();
  EXPECT_TRUE(App::Qing);
}

using DlgError = ErrorWindows;

TEST_F(DlgError, ShowsTheMessageWithThePositionInDevelopmentAndQuitsOnce) {
  struct Case {
    std::string name;
    RunMode mode;
    bool withMachine;
    std::string anchor;
    int button;
    std::string shown;
    bool quitWhileOpen;  // else after the window has closed
  };
  // In development with a machine the shown text is the message, a line break and the anchor, so
  // an empty anchor leaves the break at the end of the text. Without a machine, or in the other
  // two modes, the message stands alone.
  const Case cases[] = {
      {"packaged 終了", RunMode::Packaged, true, "main.txt@start", kQuit, "止まりました", true},
      {"development 終了", RunMode::Development, true, "main.txt@start", kQuit,
       "止まりました\nmain.txt@start", true},
      {"development 継続", RunMode::Development, true, "sub/ev.txt@分岐", kContinue,
       "止まりました\nsub/ev.txt@分岐", false},
      {"development before any anchor", RunMode::Development, true, "", kContinue,
       "止まりました\n", false},
      {"development without a machine", RunMode::Development, false, "main.txt@start", kContinue,
       "止まりました", false},
      {"no file manager", RunMode::NoFileManager, true, "main.txt@start", kQuit, "止まりました",
       true},
  };
  InstallDialogWindows();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(c.mode, c.withMachine);
    vm.SNA.CurPtr.Anc = c.anchor;
    std::string shown;
    ModalDriver driver({[&](DialogWindow& w) {
      shown = w.StaticText();
      EXPECT_EQ(w.CurrentIcon(), Icon::Stop);
      w.PressButton(c.button);
    }});
    testing::internal::CaptureStderr();
    App::DlgError("止まりました");
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(driver.Shown(), 1u);
    EXPECT_EQ(shown, c.shown);
    // The same text, the place included, for an author's terminal, whichever button.
    EXPECT_NE(terminal.find("Velkor error: " + c.shown + "\n"), std::string::npos) << terminal;
    EXPECT_TRUE(App::Qing);
    EXPECT_TRUE(App::Fatal);  // the program ends with a failing status
    // The single entry also proves that the program quit once. Quitting with the button gives
    // {false}, as the timer is still stopped; continuing gives {true}, as the quit follows the
    // close.
    EXPECT_EQ(runningAtQuit, std::vector<bool>{!c.quitWhileOpen});
    EXPECT_TRUE(main.running);  // the closed window let the timer run again
  }
}

TEST_F(DlgError, NothingWhileQuitting) {
  InstallDialogWindows();
  Enter(RunMode::Development, true);
  // Set after Enter, which would clear it.
  App::Qing = true;
  ModalDriver driver({});
  testing::internal::CaptureStderr();
  App::DlgError("error during quit");
  App::DlgCaution("caution during quit");
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("during quit"), std::string::npos);
  EXPECT_EQ(driver.Shown(), 0u);
  EXPECT_TRUE(runningAtQuit.empty());
  EXPECT_EQ(main.pauses, 0);
  EXPECT_FALSE(App::Fatal);
}

using DlgCaution = ErrorWindows;

TEST_F(DlgCaution, ShowsTheMessageAloneAndGoesOn) {
  InstallDialogWindows();
  Enter(RunMode::Development, true);
  // A machine with an anchor in development is where an error adds the position, so this shows
  // that a caution leaves it out.
  vm.SNA.CurPtr.Anc = "main.txt@start";
  std::vector<std::string> shown;
  const ModalDriver::Answer answer = [&](DialogWindow& w) {
    shown.push_back(w.StaticText());
    EXPECT_EQ(w.CurrentIcon(), Icon::Caution);
    EXPECT_EQ(w.ButtonCaption(kQuit), "OK");
    EXPECT_FALSE(w.ButtonVisible(kContinue));
    w.PressButton(kQuit);
  };
  ModalDriver driver({answer, answer});
  App::DlgCaution("このファイルは開けないので、通常起動します");
  App::DlgCaution("二度目");
  EXPECT_EQ(shown, (std::vector<std::string>{"このファイルは開けないので、通常起動します", "二度目"}));
  EXPECT_FALSE(App::Qing);
  EXPECT_FALSE(App::Fatal);
  EXPECT_TRUE(runningAtQuit.empty());
  EXPECT_TRUE(main.running);
  EXPECT_EQ(main.resumes, 2);
}

using DlgNotice = ErrorWindows;

// News that is no warning, such as a finished packaging: the information icon, "OK", and the
// program goes on.
TEST_F(DlgNotice, ShowsTheInformationIconAndGoesOn) {
  InstallDialogWindows();
  Enter(RunMode::Development, true);
  std::vector<std::string> shown;
  ModalDriver driver({[&](DialogWindow& w) {
    shown.push_back(w.StaticText());
    EXPECT_EQ(w.CurrentIcon(), Icon::Information);
    EXPECT_EQ(w.ButtonCaption(kQuit), "OK");
    EXPECT_FALSE(w.ButtonVisible(kContinue));
    w.PressButton(kQuit);
  }});
  App::DlgNotice("コンパイルが完了しました");
  // A single entry, equal to the bare message, shows that one window opened and no position was
  // added although a machine is present.
  EXPECT_EQ(shown, std::vector<std::string>{"コンパイルが完了しました"});
  EXPECT_FALSE(App::Qing);
  EXPECT_TRUE(runningAtQuit.empty());
}

}  // namespace
