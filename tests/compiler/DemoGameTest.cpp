// The demo game that the run command plays, compiled as the author's development run
// compiles it: every file compiles, a full packaging names exactly the pictures, sounds and
// movie that the demo's build step makes, the machine runs the settings into the title
// screen, and the packaged game takes a save made while developing as one of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "PackagedStart.h"
#include "compiler/PackageFiles.h"
#include "files/MemoryMgr.h"
#include "files/SaveLocal.h"

namespace {

using Lines = std::vector<std::string>;

class DemoGameTest : public driver::GameFolderFixture {
 protected:
  void SetUp() override {
    GameFolderFixture::SetUp();
    std::error_code ec;
    std::filesystem::copy(driver::DemoGame(), dir.Path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing,
                          ec);
    ASSERT_FALSE(ec) << ec.message();
    dev.InstallJumpCompiler(vm, events);
  }
};

TEST_F(DemoGameTest, EveryScenarioCompilesAloneAfterTheSettings) {
  ASSERT_EQ(CompileOne("setting.txt"), "");
  EXPECT_EQ(ram.GLBL->Title, "Velkor デモ");
  EXPECT_EQ(ram.FILE->Start, "title.txt");
  EXPECT_EQ(ram.FILE->Title, "title.txt");
  for (const std::string file : {"title.txt", "story.txt"}) {
    EXPECT_EQ(CompileOne(file), "") << file;
    EXPECT_EQ(MainBank().Anc.at(file + "@"), 0) << file;
  }
  for (const std::string anchor : {"@park", "@sea", "@meet", "@tea", "@home", "@ending"})
    EXPECT_EQ(MainBank().Anc.count("story.txt" + anchor), 1u) << anchor;
}

TEST_F(DemoGameTest, APackagingNamesOnlyFilesThatTheDemosBuildMakes) {
  ASSERT_EQ(CompileOne("setting.txt"), "");
  ram.GLBL->CreateID();
  App::Root = platform::FolderItem(dir.Path());
  PackageFiles writer(*dev.pVKD);
  std::unique_ptr<ThreadCompile> packaging = Package(ThreadCompile::kFullPackage, &writer);
  ASSERT_EQ(packaging->ErrorText(), "");
  EXPECT_EQ(events.lines.back(), "CompletedAll");
  Lines named;
  for (const std::string& name : files.Arc.Path) {
    if (name.empty() || name.starts_with("f:")) continue;
    named.push_back(name);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "data" / name)) << name;
  }
  std::sort(named.begin(), named.end());
  EXPECT_EQ(named, (Lines{"bgm/theme.ogg", "button.png", "cursor.png", "evening.png", "mesbody.png",
                          "meshead.png", "mestate.png", "mina.png", "mov/opening.mpg",
                          "mov/opening_last.png", "park.png", "room.png", "se/chime.wav",
                          "sea.png", "star0.png", "star1.png", "star2.png", "star3.png",
                          "title.png", "voice/hello.ogg", "yui.png"}));
  EXPECT_TRUE(std::filesystem::exists(dir.Path() / "arc.vkd"));
}

TEST_F(DemoGameTest, TheSettingsRunIntoTheTitleScreen) {
  ASSERT_EQ(vm.Jump("setting.txt"), "");
  vm.Main();
  ASSERT_EQ(errors, Lines{});
  EXPECT_EQ(window.Width, 640);
  EXPECT_EQ(window.Height, 480);
  EXPECT_EQ(window.Title, "Velkor デモ");
  EXPECT_EQ(MainBank().Anc.count("title.txt@top"), 1u);
  // The title shows its picture through a transition, and the machine waits for its end.
  // The window answers that each effect is still running, so every call resumes once.
  for (int turn = 0; turn < 3; ++turn) vm.Main();
  const auto hide = std::find(window.calls.begin(), window.calls.end(), "mMesHide");
  ASSERT_NE(hide, window.calls.end());
  EXPECT_NE(std::find(hide, window.calls.end(), "mDraw 1 30 0"), window.calls.end());
  EXPECT_EQ(errors, Lines{});
}

// The header of every save names the game's version as it stood when title, author and id
// were all known; the packaged game knows only what its settings have run by then, while the
// development run already knows the version from compiling the whole setting file. So the
// packaged game takes a development save as its own only when the version comes first.
TEST_F(DemoGameTest, ThePackagedGameAcceptsASaveOfTheDevelopmentRun) {
  ASSERT_EQ(vm.Jump("setting.txt"), "");
  vm.Main();
  ASSERT_EQ(errors, Lines{});
  const platform::FolderItem saved(dir.Path() / "development.sav");
  ASSERT_EQ(ram.SAVE->SaveMemToBuf(), "");
  ASSERT_TRUE(ram.SAVE->SaveBufToFile(saved));

  App::Root = platform::FolderItem(dir.Path());
  PackageFiles writer(*dev.pVKD);
  ASSERT_EQ(Package(ThreadCompile::kFullPackage, &writer)->ErrorText(), "");

  driver::PackagedStart game;
  ASSERT_EQ(game.Start(App::Root), "");
  game.player.Main();
  ASSERT_EQ(errors, Lines{});
  EXPECT_EQ(game.settings.GLBL->VersStr(), ram.GLBL->VersStr());
  EXPECT_TRUE(game.settings.SAVE->LoadFileToBuf(saved));
  EXPECT_EQ(cautions, Lines{});
}

}  // namespace
