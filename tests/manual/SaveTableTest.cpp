// Every command of the reference against a save made right after it: a small packaged game
// runs the command, shows a page and saves (*savelocal); the same game started anew loads
// that save as the player's load does, and from the page on each stop of the play (the page,
// then every display of the lines after the save, which show what the command left that the
// page does not) has the same composed screen to the pixel, the same variables, window title
// and tracks, takes as long on the game's clock, and makes the same save. Each case runs
// again at its values' edges and past them (SaveTableCases.h). Around it the game is played
// as a player plays it: the start sets a global and saves before the case; the player quits
// and starts again, and the new start reads both saves and the global back; at the page after
// the load the game's own load and save screens are opened and left without a load, which
// leaves the page, every track and every stop after it as in play, where they were not
// opened, and each track once its fades end. The table names every command of the reference,
// read from man/src/commands.txt: a command without a case is named with the reason it needs
// none, and each reason is shown by a case of its own (SaveTableReasonTest.cpp).

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "ManualSource.h"
#include "SaveTableCases.h"
#include "TablePlay.h"

namespace {
namespace savetabletest {

using namespace savetable;

const std::string kReference =
    std::string(VELKOR_TESTS_DIR) + "/../man/src/commands.txt";

// Each case's play, its save, the next start and the load, compared stop by stop.
class SaveTableTest : public TablePlay, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTableTest, ASaveRightAfterTheCommandLoadsToTheScreenAndStateAsPlayed) {
  const SaveCase& c = GetParam();
  const std::string setting = std::string(c.setting) + std::string(manualplay::kOwnFileScreens);
  ASSERT_EQ(StartCase(c.keys, c.lines, c.after, setting), "") << text;
  ASSERT_TRUE(PlayToPage()) << "the page is not reached\n" << text;
  const std::vector<Stop> played = StopsFromPage();
  EXPECT_LT(movingSeconds, kLongestPlay)
      << "seconds of the game's clock before the displays stand still";
  EXPECT_EQ(game.Messages(), std::vector<std::string>()) << "in play";
  ASSERT_NE(played.back().where.find("@" + std::string(manualplay::kEndAnchor)), std::string::npos)
      << "the lines after the save are not played to their end: " << played.back().where;
  const std::string heard = HeardOnceFaded();
  const std::string globals = Variables(game.Game().Machine().gV);

  ASSERT_EQ(QuitAndStartAgain(), "");
  ExpectTheFilesItWroteRead(globals);
  ASSERT_EQ(Load(), "") << text;
  (void)LeaveOwnScreens(Capture());
  const std::vector<Stop> loaded = StopsFromPage();
  EXPECT_EQ(game.Messages(), std::vector<std::string>()) << "after the load";

  ASSERT_EQ(loaded.size(), played.size());
  for (size_t k = 0; k < played.size(); ++k) {
    SCOPED_TRACE("stop " + std::to_string(k) + " at " + played[k].where);
    EXPECT_EQ(loaded[k].where, played[k].where);
    EXPECT_EQ(testsupport::DifferingPixels(loaded[k].screen, played[k].screen), 0)
        << "pixels apart on the screen, within "
        << DifferingBox(loaded[k].screen, played[k].screen);
    EXPECT_EQ(loaded[k].variables, played[k].variables);
    EXPECT_EQ(loaded[k].title, played[k].title);
    EXPECT_EQ(loaded[k].tracks, played[k].tracks);
    EXPECT_EQ(loaded[k].files, played[k].files);
    EXPECT_NEAR(loaded[k].seconds, played[k].seconds, kStopSecondsApart)
        << "seconds of the game's clock to the stop";
    EXPECT_FALSE(played[k].save.empty());
    EXPECT_EQ(FirstDifference(loaded[k].save, played[k].save, c.moving), "")
        << "the saves made at the stop differ";
  }
  EXPECT_EQ(HeardOnceFaded(), heard) << "each track once its fades end, the screens left";
}

std::string CaseName(const testing::TestParamInfo<SaveCase>& info) {
  return NameOf(info.param.keys, info.index);
}
INSTANTIATE_TEST_SUITE_P(Reference, SaveTableTest, testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Edges, SaveTableTest, testing::ValuesIn(kEdgeCases), CaseName);

// Every key of the reference is named once, by a case or with its reason, and the table
// names nothing the reference does not: a command added without a row fails here.
TEST(SaveTableCoverage, TheTableNamesEveryCommandOfTheReferenceOnce) {
  ManualSource reference;
  ASSERT_EQ(reference.Read(kReference), "");
  std::set<std::string> commands;
  for (const ManualEntry& entry : reference.Entries) {
    commands.insert(entry.keys.begin(), entry.keys.end());
  }
  ASSERT_GT(commands.size(), 100u);
  std::map<std::string, int> named;
  const auto name = [&named](std::string_view keys) {
    std::istringstream words{std::string(keys)};
    for (std::string key; words >> key;) ++named[key];
  };
  for (const SaveCase& c : kCases) name(c.keys);
  for (const NoCase& n : kNoCases) {
    name(n.keys);
    EXPECT_FALSE(n.reason.empty()) << n.keys;
  }
  for (const std::string& command : commands) {
    EXPECT_EQ(named[command], 1) << command << " is named " << named[command] << " times";
  }
  for (const auto& [key, count] : named) {
    EXPECT_TRUE(commands.count(key)) << key << " is not a command of the reference";
  }
  for (const SaveCase& c : kEdgeCases) {
    EXPECT_TRUE(commands.count(std::string(c.keys))) << c.keys << " at its edges is no command";
  }
}
}  // namespace savetabletest
}  // namespace
