// The game's own load and save screens, named with anchors of one file ("menu@load" and
// "menu@save" in the fixture game that uses every command): each starts at its anchor, in a
// development run as in the packaged game, and the load screen left without a load gives the
// scene back without opening a file that the scene still holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "compiler/DriverFixture.h"
#include "compiler/PackagedStart.h"
#include "compiler/PackageFiles.h"
#include "files/MemoryMgr.h"
#include "files/TempFold.h"
#include "platform/FileDialog.h"
#include "platform/Keyboard.h"
#include "support/FileOpens.h"
#include "support/FixtureGames.h"
#include "ui/PrMenuItem.h"
#include "vm/VirtualMachine.h"

namespace {

class CustomScreenAnchorTest : public driver::DriverFixture {
 protected:
  void SetUp() override {
    DriverFixture::SetUp();
    ASSERT_EQ(driver::CopyFixtureGame("every", dir.Path()), "");
    ASSERT_EQ(OpenInDevelopment(dir.Path()), "");
  }

  // Runs the machine until the settings have named both screens and the start scenario runs.
  void RunSettings(VirtualMachine& machine, const MemoryMgr& settings) {
    for (int run = 0; run < 6 && errors.empty() && !StartRuns(machine); ++run) machine.Main();
    ASSERT_EQ(errors, std::vector<std::string>{});
    ASSERT_EQ(settings.FILE->Open, "menu.txt@load");
    ASSERT_EQ(settings.FILE->SaveAs, "menu.txt@save");
  }
  static bool StartRuns(const VirtualMachine& machine) {
    return machine.SNA.CurPtr.File() == "start.txt";
  }

  // Enters each screen from the menu and leaves it again; where the machine stood in each,
  // against the line of its anchor.
  static void ExpectScreensAtTheirAnchors(VirtualMachine& machine, MemoryMgr& settings) {
    EXPECT_FALSE(settings.MENU->DoMenuLoad()) << "the machine runs the screen";
    const AnchorTable& loadAnchors = machine.SNA.sMain().Anc;
    ASSERT_EQ(loadAnchors.count("menu.txt@load"), 1u);
    EXPECT_EQ(machine.tLine, loadAnchors.at("menu.txt@load"));
    ASSERT_EQ(settings.MENU->mFileCancelled(), "");

    EXPECT_FALSE(settings.MENU->DoMenuSave());
    const AnchorTable& saveAnchors = machine.SNA.sMain().Anc;
    ASSERT_EQ(saveAnchors.count("menu.txt@save"), 1u);
    EXPECT_GT(saveAnchors.at("menu.txt@save"), saveAnchors.at("menu.txt@load"))
        << "the save screen follows the load screen in its file";
    EXPECT_EQ(machine.tLine, saveAnchors.at("menu.txt@save"));
    ASSERT_EQ(settings.MENU->mFileCancelled(), "");
  }

  // Another program starting meanwhile (a test run beside this one) looks into every folder
  // of copies for a lock nobody holds, to remove what ended programs left: it opens the folder
  // and its lock file, and neither is a copy this program made or read.
  static std::vector<std::string> WithoutAnotherStartsLook(std::vector<std::string> seen) {
    std::erase_if(seen, [](const std::string& event) {
      const std::string name = event.substr(event.find('/') + 1);
      return event.starts_with("opened ") && (name.empty() || name == TempFold::kLockName);
    });
    return seen;
  }

  testsupport::TempDir dir;
};

TEST_F(CustomScreenAnchorTest, BothScreensStartAtTheirAnchorsInDevelopmentAndPackaged) {
  ASSERT_EQ(vm.Jump("setting.txt"), "");
  RunSettings(vm, ram);
  {
    SCOPED_TRACE("development");
    ExpectScreensAtTheirAnchors(vm, ram);
  }

  PackageFiles writer(*dev.pVKD);
  ASSERT_EQ(Package(ThreadCompile::kFullPackage, &writer)->ErrorText(), "");
  driver::PackagedStart game;
  ASSERT_EQ(game.Start(App::Root), "");
  RunSettings(game.player, game.settings);
  {
    SCOPED_TRACE("packaged");
    ExpectScreensAtTheirAnchors(game.player, game.settings);
  }
}

// The scene the load screen took is restored when the screen is left by *dialogfileend without
// a load: the music the game plays on, which its track still holds, is neither opened again
// (development) nor copied out of the archive again (packaged). Watched are the folder of a
// copy of the music, of its own so that the watch sees the sound's file alone, and the
// packaged game's folder of sound copies, playing the music its scenario names.
TEST_F(CustomScreenAnchorTest, TheLoadScreenLeftWithoutALoadOpensNoSoundTheTracksHold) {
  const std::filesystem::path bgm = dir.Path() / "data" / "bgm";
  std::filesystem::create_directories(bgm);
  std::filesystem::copy_file(dir.Path() / "data" / "music.wav", bgm / "theme.wav");
  // Plays the music as *bgm.looping = 1 and *ezbgm do, enters the load screen, watches the
  // folder of the music (of its copies, packaged) and leaves the screen: what was opened or
  // made there.
  const auto leaveTheLoadScreen = [this, &bgm](MemoryMgr& settings, const FileMgr& game,
                                               const std::string& music) {
    audio.ClearAll();
    audio.Tr[0].cLoop = true;
    EXPECT_EQ(audio.Load(0, music), "");
    audio.Play(0);
    EXPECT_FALSE(settings.MENU->DoMenuLoad());
    testsupport::FileOpens opens({game.IsVKD ? game.rTmp->Folder().Path() : bgm});
    EXPECT_EQ(settings.MENU->mFileCancelled(), "");
    EXPECT_EQ(audio.Tr[0].Snd->path, music);
    EXPECT_TRUE(audio.Tr[0].fPlay) << "the music plays on";
    return WithoutAnotherStartsLook(opens.Take());
  };
  ASSERT_EQ(vm.Jump("setting.txt"), "");
  RunSettings(vm, ram);
  EXPECT_EQ(leaveTheLoadScreen(ram, files, "bgm/theme.wav"), std::vector<std::string>{})
      << "development";

  PackageFiles writer(*dev.pVKD);
  ASSERT_EQ(Package(ThreadCompile::kFullPackage, &writer)->ErrorText(), "");
  driver::PackagedStart game;
  ASSERT_EQ(game.Start(App::Root), "");
  RunSettings(game.player, game.settings);
  EXPECT_EQ(leaveTheLoadScreen(game.settings, game.packaged, "music.wav"),
            std::vector<std::string>{})
      << "packaged";
}

// Option held forces the system's save dialog when the command is chosen from a menu; the
// Option of the save-as key itself does not: the key reaches the game's own screen.
TEST_F(CustomScreenAnchorTest, TheSaveAsKeysOwnOptionKeepsTheGamesScreen) {
  ASSERT_EQ(vm.Jump("setting.txt"), "");
  RunSettings(vm, ram);
  platform::Keyboard::AltForTest = [] { return true; };
  int dialogs = 0;
  platform::FileDialog::WhenShown = [&](const platform::FileDialog::Request&) {
    ++dialogs;
    return platform::FolderItem();
  };
  EXPECT_TRUE(ram.MENU->DoMenuSave()) << "the cancelled system dialog";
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(ram.SAVE->BufTemp.empty());
  {
    const platform::Keyboard::ShortcutScope byKey;
    EXPECT_FALSE(ram.MENU->DoMenuSave());
  }
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(ram.SAVE->BufTemp.empty()) << "the game's own screen runs";
  EXPECT_EQ(vm.tLine, vm.SNA.sMain().Anc.at("menu.txt@save"));
  EXPECT_FALSE(platform::Keyboard::ByShortcut());
}

}  // namespace
