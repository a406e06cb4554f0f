// Every command of the reference against a save made right after it: a small packaged game
// runs the command, shows a page and saves (*savelocal); the same game started anew loads
// that save as the player's load does, and from the page on each stop of the play (the page,
// then every display of the lines after the save, which show what the command left that the
// page does not) has the same composed screen to the pixel, the same variables, window title
// and tracks, and makes the same save. Each case runs again at its values' edges and past
// them. Around it the game is played as a player plays it: the start sets a global and saves
// before the case, and the game started anew reads both saves and the global back; at the
// page after the load the game's own load and save screens are opened and left without a
// load, which leaves the page, every track and every stop after it as in play, where they
// were not opened, and each track once its fades end. The table names every command of the reference, read from
// man/src/commands.txt: a command without a case is named with the reason it needs none, and
// each reason is shown by a case of its own (SaveTableCases.h).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ExampleGame.h"
#include "ExampleLibrary.h"
#include "ManualSource.h"
#include "SaveTableCases.h"
#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrFiles.h"
#include "files/SaveFolder.h"
#include "files/SaveLocal.h"
#include "files/SaveSection.h"
#include "lib/MemoryBlock.h"
#include "platform/Clock.h"
#include "player/AudioMgr.h"
#include "player/PresentStatus.h"
#include "player/SuperTimer.h"
#include "player/WinMain.h"
#include "support/DifferingPixels.h"
#include "ui/PrMenuItem.h"
#include "vm/VirtualMachine.h"

namespace {
namespace savetabletest {

namespace fs = std::filesystem;
using manualplay::ExampleGame;
using namespace savetable;

const fs::path kReference = fs::path(VELKOR_TESTS_DIR) / ".." / "man" / "src" / "commands.txt";


// The anchor before the page whose click wait the save follows, and the save's name.
constexpr std::string_view kPageAnchor = "tablesave";
constexpr std::string_view kSlot = "table";
// Displays between the start and the page, and after it: past the longest case's.
constexpr int kMostStops = 16;
// Steps of the game's clock before a display stands still (a click wait or a choice).
constexpr int kMostFrames = 4000;
// Ticks played at a click wait or a choice before it is looked at.
constexpr int kTicksAtStill = 3;
// Fade steps played after the last stop before the tracks are heard: at least a second, at
// most until every fade has ended (past the longest case's) or twenty seconds.
constexpr int kLeastFadeSteps = 100;
constexpr int kMostFadeSteps = 2000;
// What the start runs before every case: the load and save open to the player, a global
// written to Vlkr.ini, and a save made before the case, which a new start reads back.
constexpr std::string_view kBeforeCase =
    "*ezloadok\n%!tableglobal = 7\n*savelocal = tablebefore\n";
constexpr std::string_view kGlobalSet = "%!tableglobal=7 ";
constexpr std::string_view kSlotBefore = "tablebefore";
// The game's own screens as the player opens them (Ctrl+O, Alt+S), with the anchor each
// shows.
constexpr std::pair<std::string_view, std::string_view> kOwnScreens[] = {
    {"FileLoad", "loadscreen"}, {"FileSaveAs", "savescreen"}};


// What a stop of the play shows and holds.
struct Stop {
  std::string where;  // the anchor last passed and the window's status
  platform::Picture screen;
  std::string variables;
  std::string title;
  std::string tracks;
  std::string files;  // the scenarios and help files the menu commands open
  std::string save;  // the save body made at the stop, its date cleared
};

std::string Variables(const Var& v) {
  std::ostringstream out;
  for (size_t k = 0; k < v.vInt.size() && k < v.IntKeys().size(); ++k) {
    out << "%" << v.IntKeys()[k] << "=" << v.vInt[k] << " ";
  }
  for (size_t k = 0; k < v.vStr.size() && k < v.StrKeys().size(); ++k) {
    out << "$" << v.StrKeys()[k] << "=" << v.vStr[k] << " ";
  }
  return out.str();
}

// Each track's sound, settings and whether it sounds.
std::string Tracks(AudioMgr& audio) {
  std::ostringstream out;
  for (int32_t t = 0; t < int32_t(audio.Tr.size()); ++t) {
    const AudioTrack& track = audio.Tr[size_t(t)];
    out << t << ": " << track.Snd->path << " mute " << track.cMute << " fader " << track.cFader
        << " out " << track.cFOut << " in " << track.cFIn << " loop " << track.cLoop << " play "
        << track.fPlay << " gain " << track.fGain << (audio.Playing(t) ? " sounding" : "")
        << "; ";
  }
  return out.str();
}

// The blocks of a save body in order: the date with the thumbnail, the six sections by their
// owners, the current file.
constexpr std::string_view kBlockNames[] = {"the date and thumbnail", "the machine section",
                                            "the window section",     "the audio section",
                                            "the layers section",     "the messages section",
                                            "the variables section",  "the current file"};
constexpr size_t kThumbnailBlock = 0;
constexpr size_t kMachineBlock = 1 + SaveSection::kMachine;
constexpr size_t kLayersBlock = 1 + SaveSection::kLayers;
constexpr size_t kVariablesBlock = 1 + SaveSection::kLocalVars;

std::vector<std::string_view> Blocks(std::string_view body) {
  const MemoryBlock m = MemoryBlock::FromBytes(body);
  size_t at = m.UInt16Value(0);
  at = std::min(body.size(), at + m.UInt32Value(at));
  std::vector<std::string_view> blocks{body.substr(0, at)};
  for (size_t k = 0; k < SaveSection::kCount; ++k) {
    const size_t length = std::min(body.size() - at, size_t(m.UInt16Value(at)));
    blocks.push_back(body.substr(at, length));
    at += length;
  }
  blocks.push_back(body.substr(at));
  return blocks;
}

// Where two save bodies differ, the blocks of `aside` (by their index) aside: "" when
// nowhere, else the first block apart and the offset in it.
std::string FirstDifference(const std::string& a, const std::string& b,
                            const std::set<size_t>& aside) {
  const std::vector<std::string_view> as = Blocks(a);
  const std::vector<std::string_view> bs = Blocks(b);
  for (size_t k = 0; k < as.size(); ++k) {
    if (aside.count(k) || as[k] == bs[k]) continue;
    const auto [at, other] = std::mismatch(as[k].begin(), as[k].end(), bs[k].begin(), bs[k].end());
    return std::string(kBlockNames[k]) + " apart at " + std::to_string(at - as[k].begin()) +
           " (sizes " + std::to_string(as[k].size()) + " and " + std::to_string(bs[k].size()) + ")";
  }
  return "";
}
std::string FirstDifference(const std::string& a, const std::string& b, bool moving) {
  return FirstDifference(a, b, moving ? std::set<size_t>{kLayersBlock} : std::set<size_t>{});
}

// The box around the pixels where two pictures of one size differ, as "x, y, w x h".
std::string DifferingBox(const platform::Picture& a, const platform::Picture& b) {
  int left = a.Width(), top = a.Height(), right = -1, bottom = -1;
  for (int y = 0; y < a.Height() && y < b.Height(); ++y) {
    for (int x = 0; x < a.Width() && x < b.Width(); ++x) {
      if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
      left = std::min(left, x);
      top = std::min(top, y);
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return "nowhere";
  return std::to_string(left) + ", " + std::to_string(top) + ", " +
         std::to_string(right - left + 1) + " x " + std::to_string(bottom - top + 1);
}

// The table's plays: the game of a case started, played from stop to stop as a player
// clicks, started again and loaded, and looked at.
class TablePlay : public testing::Test {
 protected:
  void TearDown() override { game.End(); }

  // Plays the game's clock, a tick at a time as the window's timer runs, until the display
  // stands still (a click wait or a choice, then a few ticks more, so that the click wait's
  // cursor is drawn) or nothing runs.
  void Settle() {
    WinMain& window = game.Game().Window();
    for (int frame = 0; frame < kMostFrames && !App::Qing; ++frame) {
      if (IsStill()) break;
      if (window.Status == PresentStatus::Idle && !window.TIME.mRunning) return;
      Tick();
    }
    for (int frame = 0; frame < kTicksAtStill && IsStill(); ++frame) Tick();
  }
  void Tick() { game.Game().Tick(); }
  bool AtAnchor(std::string_view anchor) {
    return game.Game().Machine().SNA.CurPtr.Anc.ends_with("@" + std::string(anchor));
  }
  // The player's click at a click wait, or the first enabled item of a choice picked by the
  // keys and clicked; then the next display, played until it stands still.
  void Next() {
    WinMain& window = game.Game().Window();
    if (window.Status == PresentStatus::Choice) window.UICursorToSel(1);
    if (IsStill()) {
      window.UIClick();
    } else {
      game.Game().Resume(1, 0);
    }
    Settle();
  }
  // Displays until the page before the save; false when it never comes.
  bool PlayToPage() {
    Settle();
    for (int k = 0; k < kMostStops && !App::Qing; ++k) {
      if (AtAnchor(kPageAnchor) && IsStill()) return true;
      Next();
    }
    return false;
  }
  bool IsStill() {
    const int32_t status = game.Game().Window().Status;
    return PresentStatus::IsClickWait(status) || status == PresentStatus::Choice;
  }
  // The scenarios and help files the menu commands open.
  std::string Files() {
    const PrFiles& files = *game.Game().Memory().FILE;
    return files.Help + "|" + files.HelpAs + "|" + files.Open + "|" + files.Prefs + "|" +
           files.SaveAs + "|" + files.Title;
  }
  Stop Capture() {
    fuzz::FuzzGame& g = game.Game();
    Stop stop;
    stop.where = g.Machine().SNA.CurPtr.Anc + " status " + std::to_string(g.Window().Status);
    stop.screen = Globals::MGW.Copy(0, 0, Globals::MGW.Width(), Globals::MGW.Height());
    stop.variables = Variables(g.Machine().cV);
    stop.title = g.Window().Title;
    stop.tracks = Tracks(g.Audio());
    stop.files = Files();
    SaveLocal& save = *g.Memory().SAVE;
    const std::string kept = save.BufSave;
    if (save.SaveMemToBuf().empty()) {
      stop.save = save.BufSave;
      std::fill(stop.save.begin() + 2, stop.save.begin() + SaveLocal::kDateBlock, '\0');
    }
    save.BufSave = kept;
    return stop;
  }
  // The stops from the page to the click wait after the case's last line.
  std::vector<Stop> StopsFromPage() {
    std::vector<Stop> stops;
    stops.push_back(Capture());
    for (int k = 0; k < kMostStops && !App::Qing; ++k) {
      Next();
      stops.push_back(Capture());
      if (AtAnchor(manualplay::kEndAnchor)) break;
    }
    return stops;
  }
  // The save loaded as the load command and the menu's load do, played to the page.
  std::string Load() {
    fuzz::FuzzGame& g = game.Game();
    Settle();
    if (!g.Memory().MENU->mLoadEntry(g.Memory().SaveFold->Item(std::string(kSlot)))) {
      return "the save is refused";
    }
    Settle();
    for (int k = 0; k < kMostStops && !App::Qing; ++k) {
      if (AtAnchor(kPageAnchor) && IsStill()) return "";
      Next();
    }
    return "the load does not come to the page";
  }

  // The game of `lines` before the page and `after` after its save, its setting.txt closed by
  // `setting`, started; "" or the text that stopped it.
  std::string StartCase(std::string_view keys, std::string_view lines, std::string_view after,
                        std::string_view setting) {
    ManualExample example;
    example.where = std::string(keys);
    example.text = "はじまり。\n" + std::string(kBeforeCase) + std::string(lines) + "\n@" +
                   std::string(kPageAnchor) + "\nセーブする頁。\n*savelocal = " +
                   std::string(kSlot) + "\n" + std::string(after) + "\n";
    text = example.text;
    return game.Start(example, setting);
  }
  // The player quits (Vlkr.ini is written as the quit writes it) and starts the game again.
  std::string QuitAndStartAgain() {
    (void)game.Game().Machine().Ini.Save();
    return game.Restart();
  }
  // What the new start read of the files the last game wrote: the globals it had, and each of
  // its saves whole, as the game's own load screen reads them.
  void ExpectTheFilesItWroteRead(const std::string& globals) {
    EXPECT_NE(globals.find(kGlobalSet), std::string::npos)
        << "the global set at the start: " << globals;
    EXPECT_EQ(Variables(game.Game().Machine().gV), globals) << "the globals at the next start";
    MemoryMgr& ram = game.Game().Memory();
    for (const std::string_view slot : {kSlotBefore, kSlot}) {
      EXPECT_TRUE(ram.SAVE->LoadFileWhole(ram.SaveFold->Item(std::string(slot))))
          << "the save " << slot << " is refused at the next start";
    }
    EXPECT_EQ(game.Messages(), std::vector<std::string>()) << "at the next start";
  }
  // The game's own load and save screens opened at this stop as the player opens them and
  // left without a load by a click on their page: the stop again as found, its screen, its
  // variables and every track's sound, volumes and fades. How many screens were shown; one
  // the player cannot open here (the scenario disabled it) is left out.
  int LeaveOwnScreens(const Stop& found) {
    WinMain& window = game.Game().Window();
    int shown = 0;
    for (const auto& [item, anchor] : kOwnScreens) {
      window.EnableMenuItems();
      const platform::MenuBar::Item* menuItem = window.MenuItem(item);
      if (!menuItem || !menuItem->enabled || !IsStill()) continue;
      SCOPED_TRACE("the game's own screen of " + std::string(item));
      (void)window.MenuAction(std::string(item));
      Settle();
      if (!AtAnchor(anchor) || !IsStill()) {
        ADD_FAILURE() << "the screen does not show its page";
        return shown;
      }
      ++shown;
      Next();
      const Stop left = Capture();
      EXPECT_EQ(left.where, found.where);
      EXPECT_EQ(testsupport::DifferingPixels(left.screen, found.screen), 0)
          << "pixels apart on the screen left, within " << DifferingBox(left.screen, found.screen);
      EXPECT_EQ(left.variables, found.variables);
      EXPECT_EQ(left.tracks, found.tracks);
    }
    EXPECT_EQ(game.Messages(), std::vector<std::string>()) << "at the game's own screens";
    return shown;
  }
  // Each track as heard once its fades have ended: its sound and settings, its player's volume
  // and whether a fade still runs.
  std::string HeardOnceFaded() {
    AudioMgr& audio = game.Game().Audio();
    const auto fading = [&audio] {
      return std::any_of(audio.Tr.begin(), audio.Tr.end(), [](const AudioTrack& t) {
        return t.aEna != AudioTrack::kNoFade;
      });
    };
    for (int step = 0; step < kMostFadeSteps && !App::Qing; ++step) {
      if (step >= kLeastFadeSteps && !fading()) break;
      platform::TestClock::Advance(AudioMgr::kFadeStep);
      Tick();
    }
    std::ostringstream out;
    out << Tracks(audio);
    for (size_t t = 0; t < audio.Tr.size(); ++t) {
      if (audio.Playing(int32_t(t))) out << t << " heard at " << game.Game().Window().MP1[t].Volume();
      out << " fade " << audio.Tr[t].aEna << "; ";
    }
    return out.str();
  }

  ExampleGame game;
  std::string text;  // the scenario of the last start
};

// Each case's play, its save, the next start and the load, compared stop by stop.
class SaveTableTest : public TablePlay, public testing::WithParamInterface<SaveCase> {};

TEST_P(SaveTableTest, ASaveRightAfterTheCommandLoadsToTheScreenAndStateAsPlayed) {
  const SaveCase& c = GetParam();
  const std::string setting = std::string(c.setting) + std::string(manualplay::kOwnFileScreens);
  ASSERT_EQ(StartCase(c.keys, c.lines, c.after, setting), "") << text;
  ASSERT_TRUE(PlayToPage()) << "the page is not reached\n" << text;
  const std::vector<Stop> played = StopsFromPage();
  fprintf(stderr, "PLAYTIME %s %.1f\n", std::string(c.keys).c_str(), (App::Time() - 1e9) / 1e6);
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
    EXPECT_FALSE(played[k].save.empty());
    EXPECT_EQ(FirstDifference(loaded[k].save, played[k].save, c.moving), "")
        << "the saves made at the stop differ";
  }
  EXPECT_EQ(HeardOnceFaded(), heard) << "each track once its fades end, the screens left";
}

// A case is named by its first key and its place in its table.
std::string NameOf(std::string_view keys, size_t index) {
  std::string name;
  for (const char ch : keys) {
    if (ch == ' ') break;
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  }
  return name + "_" + std::to_string(index);
}
std::string CaseName(const testing::TestParamInfo<SaveCase>& info) {
  return NameOf(info.param.keys, info.index);
}

INSTANTIATE_TEST_SUITE_P(Reference, SaveTableTest, testing::ValuesIn(kCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Edges, SaveTableTest, testing::ValuesIn(kEdgeCases), CaseName);

// Each reason the table gives for a command without a case, shown by a play of its own.
class SaveTableReasonTest : public TablePlay, public testing::WithParamInterface<NoCase> {
 protected:
  // The case's game played to its page; the page's stop.
  Stop AtPage(std::string_view lines, std::string_view setting) {
    const NoCase& c = GetParam();
    const std::string error = StartCase(c.keys, lines, "", setting);
    EXPECT_EQ(error, "") << text;
    EXPECT_TRUE(error.empty() && PlayToPage()) << "the page is not reached\n" << text;
    EXPECT_EQ(game.Messages(), std::vector<std::string>()) << "in play";
    const Stop stop = Capture();
    Next();  // the save after the page
    return stop;
  }
  // The game started again and its save loaded: the page's stop.
  Stop LoadedAtPage() {
    EXPECT_EQ(QuitAndStartAgain(), "");
    EXPECT_EQ(Load(), "") << text;
    return Capture();
  }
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
      const std::string error = StartCase(c.keys, c.lines, "", c.setting);
      EXPECT_NE(error.find("setting.txt"), std::string::npos)
          << "not refused at compile as outside setting.txt: \"" << error << "\"";
      break;
    }
    case ReasonCheck::kSettingsAfterLoad: {
      const Stop played = AtPage(c.lines, c.setting);
      ASSERT_EQ(QuitAndStartAgain(), "");
      const std::string asSet = Files();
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
      EXPECT_EQ(FirstDifference(with.save, without.save, std::set<size_t>{kMachineBlock, kVariablesBlock}), "");
      break;
    }
    case ReasonCheck::kScreensLeftAsFound: {
      const std::string setting = std::string(c.setting) + std::string(manualplay::kOwnFileScreens);
      ASSERT_EQ(StartCase(c.keys, c.lines, "", setting), "") << text;
      ASSERT_TRUE(PlayToPage()) << text;
      const std::string unopened = HeardOnceFaded();
      ASSERT_EQ(StartCase(c.keys, c.lines, "", setting), "") << text;
      ASSERT_TRUE(PlayToPage()) << text;
      EXPECT_EQ(LeaveOwnScreens(Capture()), int(std::size(kOwnScreens)));
      EXPECT_EQ(HeardOnceFaded(), unopened) << "each track once its fades end, the screens left";
      break;
    }
    case ReasonCheck::kNothingFollows: {
      ASSERT_EQ(StartCase(c.keys, c.lines, "", c.setting), "") << text;
      EXPECT_FALSE(PlayToPage()) << "the page after the lines shows";
      EXPECT_TRUE(App::Qing) << "the game goes on";
      const std::vector<std::string> saves = game.Saves();
      EXPECT_EQ(std::count(saves.begin(), saves.end(), std::string(kSlot) + ".sav"), 0);
      break;
    }
    case ReasonCheck::kTablesOwnSave: {
      const Stop played = AtPage(c.lines, c.setting);
      const std::vector<std::string> saves = game.Saves();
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

// Every key of the reference is named once, by a case or with its reason, and the table
// names nothing the reference does not: a command added without a row fails here.
TEST(SaveTableCoverage, TheTableNamesEveryCommandOfTheReferenceOnce) {
  ManualSource reference;
  ASSERT_EQ(reference.Read(kReference.string()), "");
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
