// The scenario tab: the machine's state, the anchors of the running code with their index,
// and the jump to an anchor after its file has been compiled again.

#include "ide/IDEScenarioTab.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "IDEFixture.h"
#include "compiler/DriverFixture.h"
#include "player/PresentStatus.h"
#include "screen/TextRenderingLib.h"
#include "support/FixtureGames.h"
#include "support/TempDir.h"

namespace {

using idetest::IDEFixture;
using Rows = std::vector<std::string>;

TEST(IDEScenarioIndex, AnIndexShowsAsUpperCaseHexadecimalWithoutLeadingZeros) {
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {0, "0"}, {26, "1A"}, {255, "FF"}, {4096, "1000"}, {0x7FFFFFFF, "7FFFFFFF"}};
  for (const auto& [index, text] : cases) EXPECT_EQ(IDEScenarioTab::AnchorIndexText(index), text);
}

class IDEScenarioTabTest : public IDEFixture {
 protected:
  IDEScenarioTab& Tab() { return *OpenIDE().Scenario; }
  platform::DialogWindow& Win() { return OpenIDE().Window(); }
  std::string Ptr() { return Win().Text(Tab().TextFilePtr); }
};

TEST_F(IDEScenarioTabTest, TheStateTextEndsWithTheFileManagerAndTheTimersStatus) {
  const std::string opened = Win().FieldText(Tab().EditSeen);
  ASSERT_TRUE(opened.starts_with("【Virtual Machine】\n")) << opened;
  vm.SNA.CurPtr.Anc = "start.txt@main";
  window.TIME.mStatus = PresentStatus::ClickWaitCursor;
  // The text is a snapshot: it changes only at a refresh.
  EXPECT_EQ(Win().FieldText(Tab().EditSeen), opened);
  EXPECT_NE(opened.find("　　├File : \n"), std::string::npos);
  const std::string rule(40, '-');
  Tab().RefreshEF();
  const std::string now = Win().FieldText(Tab().EditSeen);
  EXPECT_NE(now.find("　　├File : start.txt\n"), std::string::npos);
  EXPECT_TRUE(now.ends_with(rule + "\n" + files.Profile() + rule + "\n【タイマーの状態】\nLock : 59\n")) << now;
}

TEST_F(IDEScenarioTabTest, TheAnchorsOfTheRunningBankWithTheirIndexes) {
  vm.SNA.sMain().Anc = {{"start.txt@", 0}, {"start.txt@main", 26}, {"end.txt@last", 255}};
  Tab().RefreshAncors();
  platform::TreeList& list = Tab().ListAnc;
  Rows keys = Column(list, 0);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (Rows{"end.txt@last", "start.txt@", "start.txt@main"}));
  EXPECT_EQ(list.Cell(RowOf(list, "start.txt@main"), 1), "1A");
  EXPECT_EQ(list.ColumnWidth(1), 0);
  // Before any selection the label keeps its caption and the jump cannot be pressed.
  EXPECT_EQ(Ptr(), "Ptr:");
  EXPECT_FALSE(Win().Enabled(Tab().PushSeenJmp));
  const std::vector<std::pair<std::string, std::string>> picks = {
      {"start.txt@main", "Ptr: 1A"}, {"start.txt@", "Ptr: 0"}, {"end.txt@last", "Ptr: FF"}};
  for (const auto& [key, shown] : picks) {
    list.SetSelected(RowOf(list, key));
    EXPECT_EQ(Ptr(), shown);
    EXPECT_TRUE(Win().Enabled(Tab().PushSeenJmp));
  }
  // A refresh leaves no row selected.
  Tab().RefreshAncors();
  EXPECT_EQ(list.Selected(), -1);
  EXPECT_EQ(Ptr(), "Ptr: ");
  EXPECT_FALSE(Win().Enabled(Tab().PushSeenJmp));
}

// The minimal game, compiled and run to its first message, then inspected.
class IDEJumpTest : public IDEFixture {
 protected:
  void SetUp() override {
    IDEFixture::SetUp();
    ASSERT_EQ(driver::CopyFixtureGame("minimal", dir.Path()), "");
    ASSERT_EQ(files.Init(platform::FolderItem(dir.Path())), "");
    dev.InstallJumpCompiler(vm, events);
    ASSERT_EQ(vm.Jump("setting.txt"), "");
    vm.Main();
    ASSERT_EQ(errors, Rows{});
  }
  IDEScenarioTab& Tab() { return *OpenIDE().Scenario; }
  void Select(const std::string& key) { Tab().ListAnc.SetSelected(RowOf(Tab().ListAnc, key)); }
  void Jump(const std::string& key) {
    Select(key);
    OpenIDE().Window().PressControl(Tab().PushSeenJmp);
  }

  driver::EventLog events;
  testsupport::TempDir dir;
};

TEST_F(IDEJumpTest, AJumpRecompilesTheFileAndRunsFromTheAnchor) {
  std::vector<std::string> keys = Column(Tab().ListAnc, 0);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (Rows{"start.txt@", "start.txt@main"}));
  // The author adds an anchor and changes the message behind "main".
  dir.Write("data/start.txt",
            "VlkrUTF8\n%count = 1\n@main\n%after = 41\nあたらしいメッセージ。\n@extra\n二つ目。\n");
  window.calls.clear();
  const size_t compiles = events.With("Completed").size();
  Jump("start.txt@main");
  EXPECT_EQ(cautions, Rows{});
  EXPECT_EQ(events.With("Completed").size(), compiles + 1);
  // The machine ran from the anchor to the first message of the new code.
  EXPECT_EQ(vm.cV.vInt.at(size_t(vm.cV.vIndex("%after", false))), 41);
  ASSERT_FALSE(window.calls.empty());
  EXPECT_EQ(window.calls.back(), "mMesText");
  keys = Column(Tab().ListAnc, 0);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (Rows{"start.txt@", "start.txt@extra", "start.txt@main"}));
  const std::string seen = OpenIDE().Window().FieldText(Tab().EditSeen);
  EXPECT_NE(seen.find("　　└Ancor: main\n"), std::string::npos) << seen;
}

TEST_F(IDEJumpTest, AJumpFromAClickWaitStartsTheTextOnAFreshPage) {
  const auto shown = [this] {
    return Rows{TextRenderingLib::TSeqGetRawTxt(&screen.LT[1].Seq),
                TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq)};
  };
  dir.Write("data/start.txt", "VlkrUTF8\n@main\n【アオイ】はじめまして。\n");
  Jump("start.txt@main");
  // The machine goes on to the message's click wait, where the window waits with the cursor.
  for (int resumed = 0; resumed < 8 && window.calls.back() != "mClick 1"; ++resumed) vm.Main();
  ASSERT_EQ(window.calls.back(), "mClick 1");
  window.Status = PresentStatus::ClickWaitCursor;
  ASSERT_EQ(shown(), (Rows{"アオイ", "はじめまして。"}));

  Jump("start.txt@main");
  EXPECT_EQ(cautions, Rows{});
  EXPECT_EQ(window.calls.back(), "mMesText");
  EXPECT_EQ(shown(), (Rows{"アオイ", "はじめまして。"}));
  EXPECT_EQ(window.Status, PresentStatus::Idle);
}

// The file is gone when the author jumps into it: the compile's error names the development
// window as the jump's source, not the page at which the game waited.
TEST_F(IDEJumpTest, AFileErrorOfTheJumpNamesTheWindowAsItsSource) {
  std::filesystem::remove(dir.Path() / "data/start.txt");
  Jump("start.txt@main");
  EXPECT_EQ(events.lines.back(),
            "Error タイプ2のファイルエラーが発生しました\nstart.txt\nジャンプ元: 開発ウインドウ");
  // The game's own jumps name their statement again.
  EXPECT_NE(vm.JumpPlace(), "開発ウインドウ");
}

// The author edits the running file so that it no longer has the anchor, and jumps to it.
struct RemovedAnchor {
  const char* name;
  // What becomes of the fixture's start file.
  std::string (*edit)(std::string text);
};

void PrintTo(const RemovedAnchor& edit, std::ostream* out) { *out << edit.name; }

class IDEFailedJumpTest : public IDEJumpTest, public testing::WithParamInterface<RemovedAnchor> {
 protected:
  // What the machine runs next, resumed as the game's clicks resume it: the window's calls up
  // to its next message, then the text of the body window.
  Rows RunToNextMessage() {
    Rows ran;
    for (int resumed = 0; resumed < 8 && errors.empty(); ++resumed) {
      window.calls.clear();
      vm.Main();
      ran.insert(ran.end(), window.calls.begin(), window.calls.end());
      if (!window.calls.empty() && window.calls.back() == "mMesText") break;
    }
    ran.push_back(TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq));
    return ran;
  }
};

const RemovedAnchor kRemovedAnchors[] = {
    // The anchor and the pages after it are gone: the index points past the new code's end.
    {"AnchorAndPagesGone", [](std::string) { return std::string("VlkrUTF8\n%count = 1\nほかのメッセージ。\n"); }},
    // Only the anchor's line is gone: every later instruction moved by one.
    {"OnlyTheAnchorLineGone", [](std::string text) {
       text.erase(text.find("\n@main\n") + 1, 6);
       return text;
     }},
};

INSTANTIATE_TEST_SUITE_P(Edits, IDEFailedJumpTest, testing::ValuesIn(kRemovedAnchors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(IDEFailedJumpTest, AnAnchorRemovedFromTheFileIsReportedAndTheGameStays) {
  ASSERT_EQ(RunToNextMessage().back(), "こんにちは、太郎さん。");
  const std::filesystem::path start = dir.Path() / "data/start.txt";
  std::ifstream in(start, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  dir.Write("data/start.txt", GetParam().edit(text));
  window.calls.clear();
  Jump("start.txt@main");
  EXPECT_EQ(cautions, Rows{"start.txt@main (start.txt@main) が見つかりません"});
  EXPECT_EQ(window.calls, Rows{});
  // The game runs on in the code it ran, as the unedited game does: the voice's wait, the
  // click, and the message after it on a page of its own.
  EXPECT_EQ(RunToNextMessage(), (Rows{"mWait 2 3", "mClick 1", "mMesText", "二つ目のメッセージ。"}));
  EXPECT_EQ(errors, Rows{});
}

}  // namespace
