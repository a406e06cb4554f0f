// Each reason the command-reference table gives for a command without a case
// (SaveTableCases.h), shown by a play of its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "SaveTableCases.h"
#include "TablePlay.h"

namespace {
namespace savetablereasontest {

using namespace savetable;

// Plays the game of each row of kNoCases and checks the claim behind its reason, chosen by the
// row's ReasonCheck. One kind of check wants the start refused at compile, the others play the
// lines towards the page, and some of those then quit, start anew and load, comparing the loaded
// stop with the one in play. AtPage captures the page first and clicks past it afterwards, and
// that click runs the save LoadedAtPage later reads, so the two go in this order.
class SaveTableReasonTest : public TablePlay, public testing::WithParamInterface<NoCase> {
 protected:
  // The case's game played to its page; the page's stop.
  Stop AtPage(std::string_view lines, std::string_view setting) {
    const NoCase& c = GetParam();
    const std::string error = StartCase(c.keys, lines, "", setting);
    EXPECT_EQ(error, "") << text;
    // EXPECT and not ASSERT, since the method returns a Stop and a fatal assertion needs a void
    // function; the short circuit keeps a game that failed to start from being played.
    EXPECT_TRUE(error.empty() && PlayToPage()) << "the page is not reached\n" << text;
    EXPECT_EQ(game.Messages(), std::vector<std::string>()) << "in play";
    const Stop stop = Capture();
    // Two saves that were never made would compare equal.
    EXPECT_FALSE(stop.save.empty()) << "no save made at the page";
    Next();  // the save after the page
    return stop;
  }
  // The game started again and its save loaded: the page's stop.
  Stop LoadedAtPage() {
    EXPECT_EQ(QuitAndStartAgain(), "");
    EXPECT_EQ(Load(), "") << text;
    return Capture();
  }
  // Variables, files and the save body are not compared here; each check adds the ones its reason
  // speaks of.
  static void ExpectSameScene(const Stop& a, const Stop& b) {
    EXPECT_EQ(a.where, b.where);
    EXPECT_EQ(testsupport::DifferingPixels(a.screen, b.screen), 0)
        << "pixels apart, within " << DifferingBox(a.screen, b.screen);
    EXPECT_EQ(a.title, b.title);
    EXPECT_EQ(a.tracks, b.tracks);
  }
};

TEST_P(SaveTableReasonTest, TheReasonHolds) {
  const NoCase& c = GetParam();
  switch (c.check) {
    case ReasonCheck::kRefusedOutsideSetting: {
      std::istringstream lines{std::string(c.lines)};
      for (std::string line; std::getline(lines, line);) {
        // Each command is compiled alone, so one refused line cannot hide another that would be
        // accepted; the lines are tried together afterwards.
        if (!line.starts_with("*") || line.starts_with("*jmp")) continue;
        const std::string error = StartCase(c.keys, line, "", c.setting);
        EXPECT_NE(error.find("setting.txt"), std::string::npos)
            << line << " is not refused at compile as outside setting.txt: \"" << error << "\"";
      }
      const std::string error = StartCase(c.keys, c.lines, "", c.setting);
      EXPECT_NE(error.find("setting.txt"), std::string::npos)
          << "not refused at compile as outside setting.txt: \"" << error << "\"";
      break;
    }
    case ReasonCheck::kSettingsAfterLoad: {
      const Stop played = AtPage(c.lines, c.setting);
      ASSERT_EQ(QuitAndStartAgain(), "");
      const std::string asSet = Files();
      // asSet is read after the new start and before the load. Were it equal to the files in play,
      // the comparison after the load would pass without showing anything.
      EXPECT_NE(played.files, asSet) << "the lines set nothing in play";
      ASSERT_EQ(Load(), "") << text;
      const Stop loaded = Capture();
      EXPECT_EQ(loaded.files, asSet) << "after the load, setting.txt's";
      ExpectSameScene(loaded, played);
      EXPECT_EQ(FirstDifference(loaded.save, played.save, false), "");
      break;
    }
    case ReasonCheck::kThumbnailAlone: {
      const Stop played = AtPage(c.lines, c.setting);
      const Stop loaded = LoadedAtPage();
      ExpectSameScene(loaded, played);
      EXPECT_EQ(loaded.variables, played.variables);
      // Capture clears the date in this block, so a mere difference in the time of saving does not
      // satisfy this.
      EXPECT_NE(Blocks(loaded.save)[kThumbnailBlock], Blocks(played.save)[kThumbnailBlock])
          << "the thumbnail is not the running game's";
      EXPECT_EQ(FirstDifference(loaded.save, played.save, std::set<size_t>{kThumbnailBlock}), "");
      break;
    }
    case ReasonCheck::kAsWithout: {
      const Stop with = AtPage(c.lines, c.setting);
      const Stop without = AtPage(c.without, c.setting);
      ExpectSameScene(with, without);
      EXPECT_EQ(with.files, without.files);
      // These two blocks may differ between the two scenarios, and ExpectSameScene skips the
      // variables too, so the check claims nothing about either.
      const std::set<size_t> placeAndValues = {kMachineBlock, kVariablesBlock};
      EXPECT_EQ(FirstDifference(with.save, without.save, placeAndValues), "");
      break;
    }
    case ReasonCheck::kScreensLeftAsFound: {
      const std::string setting = std::string(c.setting) + std::string(manualplay::kOwnFileScreens);
      ASSERT_EQ(StartCase(c.keys, c.lines, "", setting), "") << text;
      ASSERT_TRUE(PlayToPage()) << text;
      const std::string unopened = HeardOnceFaded();
      // HeardOnceFaded has moved the clock on, so the same game is started afresh for the play
      // that opens the screens.
      ASSERT_EQ(StartCase(c.keys, c.lines, "", setting), "") << text;
      ASSERT_TRUE(PlayToPage()) << text;
      // A screen the player cannot open is skipped and not counted: with one disabled this gives 1
      // against 2, and fails.
      EXPECT_EQ(LeaveOwnScreens(Capture()), int(std::size(kOwnScreens)));
      EXPECT_EQ(HeardOnceFaded(), unopened) << "each track once its fades end, the screens left";
      break;
    }
    case ReasonCheck::kNothingFollows: {
      ASSERT_EQ(StartCase(c.keys, c.lines, "", c.setting), "") << text;
      // PlayToPage also returns false when its stops run out, hence the separate look at
      // App::Qing. The save comes after the page, so its file must be absent too.
      EXPECT_FALSE(PlayToPage()) << "the page after the lines shows";
      EXPECT_TRUE(App::Qing) << "the game does not end";
      const std::vector<std::string> saves = game.Saves();
      EXPECT_EQ(std::count(saves.begin(), saves.end(), std::string(kSlot) + ".sav"), 0);
      break;
    }
    case ReasonCheck::kTablesOwnSave: {
      const Stop played = AtPage(c.lines, c.setting);
      const std::vector<std::string> saves = game.Saves();
      // Exact names are counted, so the save made before the case does not add to the one expected
      // here.
      EXPECT_EQ(std::count(saves.begin(), saves.end(), std::string(kSlot) + ".sav"), 1);
      const Stop loaded = LoadedAtPage();
      ExpectSameScene(loaded, played);
      EXPECT_EQ(FirstDifference(loaded.save, played.save, false), "");
      break;
    }
  }
}

std::string ReasonName(const testing::TestParamInfo<NoCase>& info) {
  return NameOf(info.param.keys, info.index);
}

INSTANTIATE_TEST_SUITE_P(Reasons, SaveTableReasonTest, testing::ValuesIn(kNoCases), ReasonName);
}  // namespace savetablereasontest
}  // namespace
