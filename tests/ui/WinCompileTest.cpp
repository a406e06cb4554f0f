// The compile window over a development game: a jump's one-file compile, the packaging
// compile with its refusal, its log and the running game put back, and the error display
// whose two buttons both quit.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "CompileWindowFixture.h"
#include "lib/TextEncodingLib.h"
#include "support/ModalDriver.h"

namespace {

using compilewin::Lines;
using platform::DialogWindow;
using testsupport::ModalDriver;

constexpr const char* kArcRefusal = "arc.vkdという名前のファイルが書き出し先に存在します";

class WinCompileTest : public compilewin::CompileWindowFixture {};

Lines SplitLines(const std::string& text) {
  Lines lines;
  size_t from = 0;
  for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', from)) {
    lines.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  lines.push_back(text.substr(from));
  return lines;
}

TEST_F(WinCompileTest, AJumpCompilesItsFileInTheWindowWithoutALogOrAWait) {
  ModalDriver driver({});
  dev.pVKD->Logged = true;
  WinCompile window;
  EXPECT_EQ(window.Window().Title(), "Velkor: コンパイラ");
  EXPECT_EQ(window.Window().Height(), WinCompile::kWorkingHeight);
  EXPECT_FALSE(main.running) << "the game stands still from the window's creation";
  ASSERT_EQ(window.Compile("start.txt"), "");
  EXPECT_TRUE(window.Window().Visible());
  window.RunModal();
  EXPECT_FALSE(window.Window().Visible());
  EXPECT_FALSE(window.cErr);
  EXPECT_EQ(window.Window().Maximum(window.PBarFiles), 0);
  EXPECT_EQ(window.Window().Value(window.PBarFiles), 0);
  EXPECT_EQ(window.Window().Text(window.StaticText1), "コンパイル: start.txt");
  EXPECT_TRUE(vm.SNA.sMain().Anc.contains("start.txt@main"));
  EXPECT_FALSE(RootHas("compiled.txt"));
  window.Close();
  EXPECT_TRUE(main.running);

  // The jump of the running machine goes the same way and lands on its anchor.
  ASSERT_EQ(vm.Jump("title.txt@top"), "");
  EXPECT_EQ(vm.tLine, vm.SNA.sMain().Anc.at("title.txt@top"));
  EXPECT_EQ(driver.Shown(), 0u);
  EXPECT_FALSE(RootHas("compiled.txt"));
  EXPECT_EQ(quits, 0);
}

TEST_F(WinCompileTest, AnExistingArchiveIsRefusedInBothModesBeforeAnythingChanges) {
  StartGame();
  dir.Write("arc.vkd", "the earlier archive");
  const compilewin::RunningGame before = Running();
  for (const int mode : {0, 1}) {
    SCOPED_TRACE(mode);
    dev.pVKD->Logged = true;
    WinCompile window;
    EXPECT_EQ(window.CompileAll(mode), kArcRefusal);
    EXPECT_FALSE(window.Window().Visible());
    EXPECT_FALSE(RootHas("compiled.txt"));
    EXPECT_FALSE(RootHas("src.vkd"));
    EXPECT_EQ(RootFile("arc.vkd"), "the earlier archive");
    EXPECT_EQ(Running(), before);
  }
  EXPECT_EQ(cautions, Lines{});
}

TEST_F(WinCompileTest, APackagingPutsTheRunningGameBackAndLogsEveryStatus) {
  StartGame();
  const compilewin::RunningGame before = Running();
  WinCompile window;
  ASSERT_EQ(window.CompileAll(1), "");
  EXPECT_EQ(vm.tLine, 0) << "the packaging compile starts from the first line";
  EXPECT_EQ(window.Window().Maximum(window.PBarFiles), -1);
  window.RunModal();
  EXPECT_FALSE(window.cErr);
  EXPECT_FALSE(window.Window().Visible());
  EXPECT_EQ(notices, Lines{"コンパイルが完了しました"});
  EXPECT_EQ(cautions, Lines{}) << "the news is no warning";
  EXPECT_EQ(timerRanAtNotice, std::vector<bool>{false});
  EXPECT_EQ(Running(), before) << "code, index, anchors, line and resources are the game's";
  EXPECT_TRUE(RootHas("src.vkd"));
  EXPECT_TRUE(RootHas("arc.vkd"));

  const Lines log = SplitLines(TextEncodingLib::TecCnvUTF8(RootFile("compiled.txt"), TextEncoding::ShiftJIS));
  ASSERT_GE(log.size(), 3u);
  EXPECT_TRUE(log[0].starts_with("Velkor v3.09 コンパイルログ"));
  EXPECT_TRUE(std::regex_search(log[log.size() - 2], std::regex(R"(^\[\d{4}/.*\] 完了$)")))
      << log[log.size() - 2];
  EXPECT_NE(std::find_if(log.begin(), log.end(),
                         [](const std::string& l) { return l.ends_with("] コンパイル: start.txt"); }),
            log.end());
}

TEST_F(WinCompileTest, WithoutTheLogOptionAPackagingWritesNoLog) {
  StartGame();
  dev.pVKD->Logged = false;
  WinCompile window;
  ASSERT_EQ(window.CompileAll(0), "");
  window.RunModal();
  EXPECT_TRUE(RootHas("src.vkd"));
  EXPECT_FALSE(RootHas("arc.vkd"));
  EXPECT_FALSE(RootHas("compiled.txt"));
  EXPECT_EQ(notices, Lines{"コンパイルが完了しました"});
  // The files were counted: setting.txt and the two scenarios, the last at index 2.
  EXPECT_EQ(window.Window().Maximum(window.PBarFiles), 2);
}

// An archive that cannot be written takes back the scenario file written before it: the
// earlier src.vkd stays, or none is left when there was none.
TEST_F(WinCompileTest, AFailedArchiveLeavesTheEarlierPackageFiles) {
  StartGame();
  files.Arc.Apd("cg/gone.png");
  for (const bool earlier : {false, true}) {
    SCOPED_TRACE(earlier);
    App::Qing = false;
    std::filesystem::remove(dir.Path() / "src.vkd");
    if (earlier) dir.Write("src.vkd", "the earlier scenario file");
    ModalDriver driver({[](DialogWindow& w) { w.PressButton(WinCompile::kQuit); }});
    WinCompile window;
    ASSERT_EQ(window.CompileAll(1), "");
    window.RunModal();
    EXPECT_TRUE(window.cErr);
    EXPECT_NE(window.Window().Text(window.EditField1).find("gone.png"), std::string::npos);
    EXPECT_FALSE(RootHas("arc.vkd"));
    if (earlier) {
      EXPECT_EQ(RootFile("src.vkd"), "the earlier scenario file");
    } else {
      EXPECT_FALSE(RootHas("src.vkd"));
    }
  }
}

// Either button ends the application with a failing status and the error (the file in the
// status line, the line number, the message and the source line) on the standard error
// stream; only the second leaves ErrorLog.txt, in Shift_JIS and without a line end after the
// display.
TEST_F(WinCompileTest, ACompileErrorIsShownAndEitherButtonQuits) {
  dir.Write("data/broken.txt", "VlkrUTF8\n%a = 1\n%b = (2\n%c = 3\n");
  for (const int button : {WinCompile::kQuit, WinCompile::kSaveAndQuit}) {
    SCOPED_TRACE(button);
    App::Qing = false;
    App::Fatal = false;
    quits = 0;
    std::filesystem::remove(dir.Path() / "ErrorLog.txt");
    std::string shown;
    WinCompile window;
    ModalDriver driver({[&](DialogWindow& w) {
      EXPECT_EQ(w.Height(), WinCompile::kHeight);
      EXPECT_TRUE(w.ButtonEnabled(WinCompile::kQuit));
      EXPECT_TRUE(w.ButtonEnabled(WinCompile::kSaveAndQuit));
      EXPECT_TRUE(w.ControlVisible(window.StaticText2));
      EXPECT_EQ(w.Text(window.StaticText2), "コンパイルエラー");
      shown = w.Text(window.EditField1);
      w.PressButton(button);
    }});
    ASSERT_EQ(window.Compile("broken.txt"), "");
    EXPECT_FALSE(window.Window().ButtonEnabled(WinCompile::kQuit));
    testing::internal::CaptureStderr();
    window.RunModal();
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(driver.Shown(), 1u);
    EXPECT_TRUE(window.cErr);
    EXPECT_TRUE(App::Qing);
    EXPECT_TRUE(App::Fatal);
    EXPECT_EQ(quits, 1);

    const Lines lines = SplitLines(shown);
    ASSERT_GE(lines.size(), 6u) << shown;
    EXPECT_EQ(lines[0], "Velkor v3.09");
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(\d{4}/\d\d/\d\d \d\d:\d\d:\d\d\(.+\))")))
        << lines[1];
    EXPECT_EQ(lines[2], "コンパイル: broken.txt");
    EXPECT_EQ(lines[3], "");
    EXPECT_TRUE(lines[4].starts_with("[3行目] ")) << lines[4];
    EXPECT_EQ(lines[5], "%b = (2");
    EXPECT_EQ(shown.find("%c = 3"), std::string::npos) << "only failing lines are reported";
    // The toolkit may write warnings of its own to the same stream.
    const std::string reported = "Velkor error: " + lines[2] + "\n" + lines[4] + "\n" + lines[5] + "\n";
    EXPECT_NE(terminal.find(reported), std::string::npos) << terminal;

    if (button == WinCompile::kSaveAndQuit) {
      EXPECT_EQ(RootFile("ErrorLog.txt"), TextEncodingLib::TecCnvSJIS(shown));
      EXPECT_EQ(TextEncodingLib::TecCnvUTF8(RootFile("ErrorLog.txt"), TextEncoding::ShiftJIS), shown);
    } else {
      EXPECT_FALSE(RootHas("ErrorLog.txt"));
    }
  }
}

// A quit from outside (a signal) while the error display waits for its buttons: the error
// has gone to the standard error stream when it was shown, and the program still ends failing.
TEST_F(WinCompileTest, AQuitFromOutsideDuringTheErrorDisplayStillEndsFailing) {
  dir.Write("data/broken.txt", "VlkrUTF8\n%b = (2\n");
  WinCompile window;
  ModalDriver driver({[](DialogWindow& w) {
    App::AppQuit();  // what the signal does; the quit ends every modal wait
    w.Hide();
  }});
  ASSERT_EQ(window.Compile("broken.txt"), "");
  testing::internal::CaptureStderr();
  window.RunModal();
  const std::string terminal = testing::internal::GetCapturedStderr();
  EXPECT_EQ(driver.Shown(), 1u);
  EXPECT_TRUE(App::Qing);
  EXPECT_TRUE(App::Fatal);
  EXPECT_EQ(quits, 1);
  EXPECT_NE(terminal.find("Velkor error: コンパイル: broken.txt\n[2行目] "), std::string::npos)
      << terminal;
}

TEST_F(WinCompileTest, AFailedJumpAnswersTheFlagAfterTheDisplayQuits) {
  dir.Write("data/broken.txt", "VlkrUTF8\n*nosuchcommand = 1\n");
  ModalDriver driver({[](DialogWindow& w) { w.PressButton(WinCompile::kQuit); }});
  EXPECT_EQ(vm.Jump("broken.txt"), "cErr");
  EXPECT_EQ(driver.Shown(), 1u);
  EXPECT_TRUE(App::Qing);
  EXPECT_EQ(quits, 1);
  EXPECT_FALSE(RootHas("ErrorLog.txt"));
}

// A quit (a signal, say) stops the job before its next slice: nothing more is compiled into the
// machine, and no error display waits for buttons that nobody will press.
TEST_F(WinCompileTest, NoSliceRunsOnceTheQuitHasBegun) {
  for (const char* file : {"start.txt", "broken.txt"}) {
    SCOPED_TRACE(file);
    dir.Write("data/broken.txt", "VlkrUTF8\n*nosuchcommand = 1\n");
    ModalDriver driver({});
    WinCompile window;
    ASSERT_EQ(window.Compile(file), "");
    App::Qing = true;
    window.RunModal();
    EXPECT_EQ(driver.Shown(), 0u);
    EXPECT_FALSE(window.cErr);
    EXPECT_FALSE(vm.SNA.sMain().Anc.contains("start.txt@main"));
    App::Qing = false;
  }
}

TEST_F(WinCompileTest, AMissingFileIsACompileErrorOfItsOwn) {
  ModalDriver driver({[](DialogWindow& w) { w.PressButton(WinCompile::kQuit); }});
  WinCompile window;
  ASSERT_EQ(window.Compile("gone.txt"), "");
  window.RunModal();
  EXPECT_TRUE(window.cErr);
  EXPECT_NE(window.Window().Text(window.EditField1).find("タイプ2のファイルエラーが発生しました"),
            std::string::npos);
}

}  // namespace
