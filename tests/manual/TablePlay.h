#pragma once

// The command-reference table's plays (SaveTableTest.cpp, SaveTableReasonTest.cpp): the game
// of a case started, played from stop to stop as a player clicks, quit, started again and
// loaded, its own load and save screens opened and left, and what each stop shows and holds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ExampleGame.h"
#include "ExampleLibrary.h"
#include "ManualExamples.h"
#include "app/App.h"
#include "files/MemoryMgr.h"
#include "files/PrFiles.h"
#include "files/SaveFolder.h"
#include "files/SaveLocal.h"
#include "files/SaveSection.h"
#include "platform/Clock.h"
#include "platform/Picture.h"
#include "player/AudioMgr.h"
#include "player/PresentStatus.h"
#include "player/SuperTimer.h"
#include "player/WinMain.h"
#include "support/DifferingPixels.h"
#include "vm/VirtualMachine.h"

namespace savetable {

// The anchor before the page whose click wait the save follows, and the save's name.
inline constexpr std::string_view kPageAnchor = "tablesave";
inline constexpr std::string_view kSlot = "table";
// Displays between the start and the page, and after it: past the longest case's.
inline constexpr int kMostStops = 16;
// Steps of the game's clock before a display stands still (a click wait or a choice).
inline constexpr int kMostFrames = 4000;
// Ticks played at a click wait or a choice before it is looked at.
inline constexpr int kTicksAtStill = 3;
// Seconds of the game's clock that a case's displays may take to stand still, start to end:
// twenty times the longest case's; an effect that lasts minutes goes past it.
inline constexpr double kLongestPlay = 60;
inline constexpr double kMicroSecondsPerSecond = 1e6;
// How far the time a display takes to its stop may differ after the load from play's: an
// effect is a few frames long, one a save keeps otherwise lasts seconds more.
inline constexpr double kStopSecondsApart = 0.5;
// Fade steps played after the last stop before the tracks are heard: at least 0.3 s (past the
// short sounds), at most until every fade has ended (past the longest case's) or 20 s.
inline constexpr int kLeastFadeSteps = 30;
inline constexpr int kMostFadeSteps = 2000;
// What the start runs before every case: the load and save open to the player, a global
// written to Vlkr.ini, and a save made before the case, which a new start reads back.
inline constexpr std::string_view kBeforeCase =
    "*ezloadok\n%!tableglobal = 7\n*savelocal = tablebefore\n";
inline constexpr std::string_view kGlobalSet = "%!tableglobal=7 ";
inline constexpr std::string_view kSlotBefore = "tablebefore";
// The game's own screens as the player opens them (Ctrl+O, Alt+S), with the anchor each
// shows.
inline constexpr std::pair<std::string_view, std::string_view> kOwnScreens[] = {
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
  double seconds = 0;  // the game's clock while the display played to the stop
};

// The variables, each as "%name=value " or "$name=value ".
std::string Variables(const Var& v);
// Each track's sound, settings and whether it sounds.
std::string Tracks(AudioMgr& audio);
// The blocks of a save body by their index: the date with the thumbnail, the six sections
// by their owners, the current file.
inline constexpr size_t kThumbnailBlock = 0;
inline constexpr size_t kMachineBlock = 1 + SaveSection::kMachine;
inline constexpr size_t kLayersBlock = 1 + SaveSection::kLayers;
inline constexpr size_t kVariablesBlock = 1 + SaveSection::kLocalVars;
std::vector<std::string_view> Blocks(std::string_view body);
// Where two save bodies differ, the blocks of `aside` (by their index) aside: "" when
// nowhere, else the first block apart and the offset in it.
std::string FirstDifference(const std::string& a, const std::string& b,
                            const std::set<size_t>& aside);
// The same, the layers section aside when `moving`.
std::string FirstDifference(const std::string& a, const std::string& b, bool moving);
// The box around the pixels where two pictures of one size differ, as "x, y, w x h".
std::string DifferingBox(const platform::Picture& a, const platform::Picture& b);
// A case is named by its first key and its place in its table.
std::string NameOf(std::string_view keys, size_t index);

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
    const double start = App::Time();
    for (int frame = 0; frame < kMostFrames && !App::Qing; ++frame) {
      if (IsStill()) break;
      if (window.Status == PresentStatus::Idle && !window.TIME.mRunning) break;
      Tick();
    }
    movingSeconds += (App::Time() - start) / kMicroSecondsPerSecond;
    if (!IsStill()) return;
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
      const double before = movingSeconds;
      Next();
      stops.push_back(Capture());
      stops.back().seconds = movingSeconds - before;
      if (AtAnchor(manualplay::kEndAnchor)) break;
    }
    return stops;
  }
  // The save loaded as the load command and the menu's load do, played to the page.
  std::string Load() {
    Settle();
    if (!game.Load(kSlot)) return "the save is refused";
    return PlayToPage() ? "" : "the load does not come to the page";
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
  // Each track as heard once its fades have ended: its sound and settings, whether a fade
  // still runs, and the volume its player plays a sound at without one.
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
      const bool still = audio.Tr[t].aEna == AudioTrack::kNoFade;
      if (audio.Playing(int32_t(t)) && still) {
        out << t << " heard at " << game.Game().Window().MP1[t].Volume();
      }
      out << " fade " << audio.Tr[t].aEna << "; ";
    }
    return out.str();
  }

  manualplay::ExampleGame game;
  std::string text;  // the scenario of the last start
  // The game's clock while displays played towards a stand-still, since the start.
  double movingSeconds = 0;
};

}  // namespace savetable
