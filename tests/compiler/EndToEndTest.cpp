// The smallest complete game, from its data folder to the running machine: setting.txt (in
// Shift_JIS) and the start scenario compile in development mode through the front end and
// the generator into the main bank, and the machine shows its two messages as the window asks.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "DriverFixture.h"
#include "platform/PictureTools.h"
#include "screen/ObjTxtLayer.h"
#include "support/PictureFiles.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace endtoendtest {

using Lines = std::vector<std::string>;

class EndToEndTest : public driver::DriverFixture {
 protected:
  void SetUp() override {
    DriverFixture::SetUp();
    ASSERT_EQ(driver::CopyFixtureGame("minimal", dir.Path()), "");
    ASSERT_EQ(files.Init(platform::FolderItem(dir.Path())), "");
    ASSERT_FALSE(files.IsVKD);
    dev.InstallJumpCompiler(vm, events);
  }

  int32_t Int(std::string_view token) { return vm.cV.vInt.at(size_t(vm.cV.vIndex(token, false))); }
  std::string Str(std::string_view token) {
    return vm.cV.vStr.at(size_t(vm.cV.vIndex(token, false)));
  }

  testsupport::TempDir dir;
};

TEST_F(EndToEndTest, SettingTxtInShiftJisCompilesIntoTheMainBankWithItsValues) {
  ASSERT_EQ(vm.Jump("setting.txt"), "");
  EXPECT_EQ(events.lines.back(), "Completed");
  EXPECT_EQ(vm.tLine, 0);
  EXPECT_EQ(driver::OpcodesOf(Bank()),
            (std::vector<uint16_t>{0x300F, 0x1010, 0x1011, 0x2F10, 0xC000, 0xC001, 0xC002, 0xC010,
                                   0xC011, 0xC012, 0xC013, 0x1003, 0x1142, 0x1000}));
  EXPECT_EQ(ram.GLBL->Title, "最小のゲーム");
  EXPECT_EQ(ram.GLBL->Author, "Velkor 開発チーム");
  EXPECT_EQ(ram.GLBL->Pwd, "minimal-01");
  EXPECT_EQ(ram.GLBL->Vers, (std::array<int32_t, 4>{1, 2, 0, 0}));
  EXPECT_EQ(ram.FILE->Start, "start.txt");
  EXPECT_EQ(ram.FILE->Title, "title.txt");
}

TEST_F(EndToEndTest, TheMachineRunsTheSettingsThroughTheStartJumpToTheFirstMessage) {
  ASSERT_EQ(vm.Jump("setting.txt"), "");
  // What compiling stored is forgotten: the run must set it again from the bytecode.
  *ram.GLBL = PrGameGlobal();
  ram.FILE->Start.clear();
  ram.FILE->Title.clear();
  ASSERT_EQ(vm.tLine, 0);
  vm.Main();
  ASSERT_TRUE(App::GameID);  // made by the identity records
  EXPECT_EQ(ram.GLBL->VersStr(), "1.2.0.0");
  EXPECT_EQ(ram.FILE->Title, "title.txt");
  EXPECT_EQ(window.Width, 640);
  EXPECT_EQ(window.Height, 480);
  ASSERT_EQ(errors, Lines{});
  EXPECT_EQ(window.titles.back(), "最小のゲーム");
  // The start jump compiled start.txt in place of the settings and stopped at its top.
  EXPECT_EQ(events.With("Completed"), (Lines{"Completed", "Completed"}));
  EXPECT_EQ(vm.tLine, 0);
  EXPECT_EQ(MainBank().Anc.at("start.txt@"), 0);
  EXPECT_EQ(MainBank().Anc.at("start.txt@main"), 28);
  const std::vector<uint16_t> start = {
      0x300F,                          // start.txt@
      0x1010, 0x1011, 0x4000,          // %count = 2
      0x1010, 0x1011, 0x4000,          // %count = %count + 3
      0x1010, 0x1011, 0x4010,          // $name = 太郎
      0x1010, 0x1011, 0x4100, 0x1010, 0x1011, 0x4000, 0x4101,  // ?%count = 5 : %bonus = 10
      0x1010, 0x1011, 0x4100, 0x1010, 0x1011, 0x4000, 0x4101,  // ?%count > 9 : %wrong = 1
      0x3000,                          // *jmp = @main
      0x1010, 0x1011, 0x4000,          // %skipped = 1
      0x300F,                          // @main
      0x1010, 0x1011, 0x4000,          // %after = %bonus * 2 + %count, joined from two lines
  };
  const std::vector<uint16_t> ops = driver::OpcodesOf(Bank());
  ASSERT_GT(ops.size(), start.size());
  EXPECT_EQ(std::vector<uint16_t>(ops.begin(), ops.begin() + long(start.size())), start);
  EXPECT_EQ(ops[start.size()], 0xA188) << "the first message begins with its save point";

  vm.Main();
  ASSERT_EQ(errors, Lines{});
  // The first message is laid out and shown; the machine waits for the window behind it.
  EXPECT_EQ(window.calls, Lines{"mMesText"});
  EXPECT_EQ(ops.at(size_t(vm.tLine - 1)), 0xA189) << "it stopped right after the show";
  EXPECT_EQ(ram.SAVE->sPtr, int32_t(start.size())) << "the save point is the message's first record";
  EXPECT_EQ(screen.LT[0].Seq.Char.size(), std::u32string(U"こんにちは、太郎さん。").size());
  // Each resume runs to the next thing the window must wait for: the voice, then the click.
  window.calls.clear();
  for (int resume = 0; resume < 3; ++resume) vm.Main();
  ASSERT_EQ(errors, Lines{});
  EXPECT_EQ(window.calls, (Lines{"mWait 2 3", "mClick 1", "mMesText"}));
  EXPECT_EQ(screen.LT[0].Seq.Char.size(), std::u32string(U"二つ目のメッセージ。").size())
      << "the click cleared the page for the second message";
  EXPECT_EQ(Int("%count"), 5);
  EXPECT_EQ(Str("$name"), "太郎");
  EXPECT_EQ(Int("%bonus"), 10);
  EXPECT_EQ(Int("%wrong"), 0);    // its condition was false
  EXPECT_EQ(Int("%skipped"), 0);  // jumped over
  EXPECT_EQ(Int("%after"), 25);
}

// A name in a framed name window begins in that window's own colour and size and hands the
// colour and size its words set on to the body.
TEST_F(EndToEndTest, TheBodyGoesOnInTheColourAndSizeInWhichAFramedNameEnded) {
  const platform::Picture sheet = testsupport::SplitSheet(120, 40, {40, 40, 90}, 0);
  dir.Write("data/meshead.png", platform::PictureTools::Encode(sheet, "PNG"));
  dir.Write("data/start.txt",
            "VlkrUTF8\n*mesheadfile = meshead.png\n*meshead.color = #FFFF80\n"
            "*meshead.font-size = 18\n*mesbody.color = #FFFFFF\n*mesbody.font-size = 22\n"
            "【ミ&c=red&&s=30&ナ】本文\n");
  ASSERT_EQ(vm.Jump("setting.txt"), "");
  // The settings, then the start file up to its message (its name window rebuilt on the way).
  for (int turn = 0; turn < 3 && (window.calls.empty() || window.calls.back() != "mMesText");
       ++turn) vm.Main();
  ASSERT_EQ(errors, Lines{});
  ASSERT_EQ(window.calls.back(), "mMesText");
  const ObjTxtLayer& name = screen.LT[1];
  const ObjTxtLayer& body = screen.LT[0];
  ASSERT_FALSE(name.IsNil()) << "the name window has its frame";
  ASSERT_EQ(name.Seq.Char.size(), 2u);
  EXPECT_EQ(name.Seq.Char[0].tColor, (platform::Color{255, 255, 128}));
  EXPECT_EQ(name.Seq.Char[0].TextSize, 18);
  const platform::Color red = name.Seq.Char[1].tColor;
  EXPECT_EQ(red.Red, 255);
  EXPECT_EQ(red.Blue, 0);
  EXPECT_EQ(name.Seq.Char[1].TextSize, 30);
  ASSERT_EQ(body.Seq.Char.size(), 2u);
  for (const StyledChar& c : body.Seq.Char) {
    EXPECT_EQ(c.tColor, red);
    EXPECT_EQ(c.TextSize, 30);
  }
}

// "/start.txt" and "//start.txt" are start.txt, as its anchor keys (which drop every leading
// "/") and the packaged game have it: the development form compiles that file and finds the
// anchor.
TEST_F(EndToEndTest, AJumpToAFileWrittenWithALeadingSlashEntersThatFile) {
  const std::vector<std::pair<std::string, int32_t>> targets = {
      {"/start.txt", 0}, {"/start.txt@main", 28}, {"//start.txt", 0}, {"//start.txt@main", 28}};
  for (const auto& [target, line] : targets) {
    vm.tLine = -1;
    EXPECT_EQ(vm.Jump(target), "") << target;
    EXPECT_EQ(events.lines.back(), "Completed") << target;
    EXPECT_EQ(vm.tLine, line) << target;
    EXPECT_EQ(MainBank().Anc.count("start.txt@main"), 1u) << target;
  }
}

TEST_F(EndToEndTest, APackagingRunCompilesEveryScenarioOfTheGame) {
  job->RunMode = ThreadCompile::kFullPackage;
  job->RunToEnd();
  EXPECT_EQ(job->ErrorText(), "");
  EXPECT_EQ(job->Files, (Lines{"setting.txt", "start.txt", "title.txt"}));
  EXPECT_EQ(events.lines.back(), "CompletedAll");
  EXPECT_EQ(MainBank().Anc.count("title.txt@top"), 1u);
}

}  // namespace endtoendtest
}  // namespace
