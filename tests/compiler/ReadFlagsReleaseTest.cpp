// A game released twice under the same version, the second release with a scenario file added
// before the text the player has read: the player's read flags, kept in Vlkr.ini between the
// runs, must still tell read text from unread, so that skipping read text stops at the first
// line of the new file and at no line read before.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackageTestSupport.h"
#include "PackagedStart.h"
#include "compiler/PackageFiles.h"
#include "files/MemoryMgr.h"
#include "vm/VirtualMachine.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace readflagsreleasetest {

using Lines = std::vector<std::string>;

constexpr std::string_view kSetting =
    "VlkrUTF8\n"
    "*window.size = 640, 480\n"
    "*game.title = 二度目のリリース\n"
    "*game.author = Author\n"
    "*game.id = release-01\n"
    "*game.version = 1.0.0.0\n"
    "*define.startscenario = start.txt\n"
    "*menu.titlescenario = title.txt\n";

// Where the machine stood at one of its stops: the file and the line of the message shown.
struct Stop {
  std::string file;
  int32_t line = 0;
  bool operator==(const Stop&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stop& s) {
  return out << s.file << " line " << s.line;
}

class ReadFlagsReleaseTest : public package::PackageFixture {
 protected:
  void Release(std::string_view jumpAfterStart, bool withSide) {
    Write("setting.txt", kSetting);
    Write("title.txt", "VlkrUTF8\n@top\n*select = はじめから : *jmp = start.txt, おわる : *end\n");
    Write("start.txt", "VlkrUTF8\n一行目。\n二行目。\n三行目。\n*jmp = " +
                           std::string(jumpAfterStart) + "\n");
    // The new file sorts before start.txt, so every instruction of start.txt and story.txt
    // moves in the second release.
    if (withSide) Write("side.txt", "VlkrUTF8\n新しい一行目。\n新しい二行目。\n*jmp = story.txt\n");
    Write("story.txt", "VlkrUTF8\n物語の一行目。\n物語の二行目。\n*jmp = title.txt\n");
    // The development side packages, as the author's program does.
    Globals::CPU = &vm;
    Globals::RAM = &ram;
    Globals::DSK = &files;
    PackageFiles writer(*dev.pVKD);
    ASSERT_EQ(Package(ThreadCompile::kFullPackage, &writer)->ErrorText(), "");
  }

  // Starts the packaged game as the application does: the setting, then Vlkr.ini.
  static void Begin(driver::PackagedStart& game) {
    ASSERT_EQ(game.Start(App::Root), "");
    for (int run = 0; run < 4 && !game.player.SettingEnded; ++run) game.player.Main();
    ASSERT_TRUE(game.player.SettingEnded);
    game.player.Ini.Load();
  }

  static Stop Where(const VirtualMachine& machine) {
    return {machine.SNA.CurPtr.File(), machine.tLine};
  }

  // Plays on, one stop at a time, until the title's choice; each stop where it stood.
  static std::vector<Stop> PlayToTitle(VirtualMachine& machine) {
    std::vector<Stop> stops;
    for (int turn = 0; turn < 40 && Where(machine).file != "title.txt"; ++turn) {
      machine.Main();
      stops.push_back(Where(machine));
    }
    return stops;
  }
};

TEST_F(ReadFlagsReleaseTest, SkippingReadTextStopsAtTheNewFilesFirstLineAfterARelease) {
  window.zSeenStared = true;  // the game proper has started: read flags reach the file
  Release("story.txt", false);
  {
    driver::PackagedStart first;
    Begin(first);
    ASSERT_EQ(errors, Lines{});
    const std::vector<Stop> stops = PlayToTitle(first.player);
    ASSERT_FALSE(stops.empty());
    ASSERT_EQ(stops.front().file, "start.txt");
    ASSERT_EQ(stops.back().file, "title.txt") << "every line of start.txt and story.txt read";
    first.player.Ini.Save();  // the quit

  }

  Release("side.txt", true);  // the same version: Vlkr.ini is taken
  driver::PackagedStart second;
  Begin(second);
  ASSERT_EQ(errors, Lines{});
  VirtualMachine& player = second.player;
  const ScenBank& main = player.SNA.sMain();
  ASSERT_LT(main.Anc.at("side.txt@"), main.Anc.at("start.txt@"));
  bool& skipping = second.settings.MENU->kNextRead;
  skipping = true;
  std::vector<Stop> skipped;
  for (int turn = 0; turn < 40 && skipping; ++turn) {
    player.Main();
    if (skipping) skipped.push_back(Where(player));
  }
  // Every line of start.txt was read: skipped. The first line of side.txt was not: the skip
  // stops there, with that line shown.
  Lines files;
  for (const Stop& s : skipped) files.push_back(s.file);
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(files, Lines(files.size(), "start.txt")) << testing::PrintToString(skipped);
  EXPECT_EQ(Where(player).file, "side.txt");
  EXPECT_FALSE(player.Read.IsRead);

  // The player reads the new file; story.txt, read in the first release, is skipped whole.
  for (int turn = 0; turn < 40 && Where(player).file == "side.txt"; ++turn) player.Main();
  ASSERT_EQ(Where(player).file, "story.txt");
  EXPECT_TRUE(player.Read.IsRead) << "its first line was read in the first release";
  skipping = true;
  for (int turn = 0; turn < 40 && skipping && Where(player).file == "story.txt"; ++turn) {
    player.Main();
  }
  // The title's choice, never reached in the first release, may stop it there.
  EXPECT_EQ(Where(player).file, "title.txt") << "stopped at " << Where(player);
}

}  // namespace readflagsreleasetest
}  // namespace
