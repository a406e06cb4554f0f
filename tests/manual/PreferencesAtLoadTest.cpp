// The player's preferences are one copy. The player sets them in Preferences after the game
// made a save, and a load comes: the load command, or the game's own load screen loading
// that save; or the player sets them on the game's own load screen, which is then left
// without a load. What is in force after it is the player's last choice, which Preferences
// shows, a global read leaves and the next start gives, in both forms of the game.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "GameForms.h"
#include "files/MemoryMgr.h"
#include "files/PrAppPrefs.h"
#include "files/PrScreen.h"
#include "files/PrText.h"
#include "files/SaveLocal.h"
#include "platform/DialogWindow.h"
#include "player/AudioMgr.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "support/TempDir.h"
#include "ui/PrMenuItem.h"
#include "ui/WinPrefs.h"
#include "vm/VirtualMachine.h"

namespace {
namespace preferencesatloadtest {

using fuzz::FuzzGame;
using manualplay::GameForm;
using platform::DialogWindow;
using Lines = std::vector<std::string>;

// The save "opening" holds the preferences as the game started; every page after it reads a
// global variable. The game's own load screen is left without a load or loads that save.
constexpr std::string_view kPlay =
    "VlkrUTF8\n"
    "*ezloadok\n"
    "%!seen = 1\n"
    "*ezbgm = bgm/theme\n"
    "*ezse = se/chime\n"
    "はじまり。\n"
    "*savelocal = opening\n"
    "@page\n"
    "頁。\n"
    "%seen = %!seen\n"
    "*jmp = @page\n"
    "@loadscreen\n"
    "ロード画面。\n";
constexpr std::string_view kLeaves = "*dialogfileend\n";
constexpr std::string_view kLoads = "*loadlocal = opening\n";
constexpr std::string_view kOwnLoadScreen = "*menu.loadscenario = start@loadscreen\n";
constexpr int kTurns = 6;
constexpr int kFramesPerDisplay = 48;
constexpr int kMusic = 0, kEffects = 1;

enum class Way { kLoadCommand, kOwnScreenLoads, kOwnScreenLeft };

struct Case {
  Way way;
  GameForm form;
};

std::string CaseName(const testing::TestParamInfo<Case>& info) {
  const char* ways[] = {"TheLoadCommand", "TheOwnScreenLoading", "TheOwnScreenLeft"};
  return std::string(ways[int(info.param.way)]) +
         (info.param.form == GameForm::kPackaged ? "_Packaged" : "_InMaking");
}

void PrintTo(const Case& c, std::ostream* out) {
  *out << CaseName(testing::TestParamInfo<Case>(c, 0));
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const Way way : {Way::kLoadCommand, Way::kOwnScreenLoads, Way::kOwnScreenLeft}) {
    for (const GameForm form : {GameForm::kInMaking, GameForm::kPackaged}) {
      cases.push_back({way, form});
    }
  }
  return cases;
}

// One preference: its control in Preferences, the value the player gives it there (never the
// value the game starts with, which the save holds), and its value in force in the game.
struct Setting {
  const char* name;
  int (*control)(const WinPrefs&);
  int chosen;
  int32_t (*inForce)(FuzzGame&);
};

const Setting kSettings[] = {
    {"text speed", [](const WinPrefs& d) { return d.SliderTex[0]; }, 3,
     [](FuzzGame& g) { return g.Memory().TEXT->TextSpeed; }},
    {"bold", [](const WinPrefs& d) { return d.CheckTxBold; }, 1,
     [](FuzzGame& g) { return int32_t(g.Memory().TEXT->FontBold); }},
    {"read text at once", [](const WinPrefs& d) { return d.CheckRead; }, 1,
     [](FuzzGame& g) { return int32_t(g.Memory().MENU->SkpReadWait); }},
    {"auto speed", [](const WinPrefs& d) { return d.SliderTex[1]; }, 7,
     [](FuzzGame& g) { return g.Memory().MENU->SkpAutoWait; }},
    {"auto by length", [](const WinPrefs& d) { return d.CheckTex; }, 1,
     [](FuzzGame& g) { return int32_t(g.Memory().MENU->SkpAutoAsLen); }},
    {"a choice ends auto", [](const WinPrefs& d) { return d.CheckReset[0]; }, 1,
     [](FuzzGame& g) { return int32_t(g.Memory().MENU->SkpResetAuto); }},
    {"a choice ends skipping", [](const WinPrefs& d) { return d.CheckReset[1]; }, 0,
     [](FuzzGame& g) { return int32_t(g.Memory().MENU->SkpResetNext); }},
    {"transition length", [](const WinPrefs& d) { return d.SliderDraw; }, 40,
     [](FuzzGame& g) { return g.Memory().SCRN->DrawEffRate; }},
    {"back log darkened", [](const WinPrefs& d) { return d.CheckBack; }, 0,
     [](FuzzGame& g) { return int32_t(g.Memory().SCRN->BackMask); }},
    {"blinks", [](const WinPrefs& d) { return d.PopupSel; }, 4,
     [](FuzzGame& g) { return g.Memory().SCRN->SelBlink; }},
    {"BGM volume", [](const WinPrefs& d) { return d.SliderVol[0]; }, 0,
     [](FuzzGame& g) { return g.Audio().Tr[0].cFader; }},
    {"SE volume", [](const WinPrefs& d) { return d.SliderVol[1]; }, 20,
     [](FuzzGame& g) { return g.Audio().Tr[1].cFader; }},
    {"環境音 volume", [](const WinPrefs& d) { return d.SliderVol[2]; }, 100,
     [](FuzzGame& g) { return g.Audio().Tr[2].cFader; }},
    {"voice volume", [](const WinPrefs& d) { return d.SliderVol[3]; }, 30,
     [](FuzzGame& g) { return g.Audio().Tr[3].cFader; }},
    {"BGM muted", [](const WinPrefs& d) { return d.CheckTrMute[0]; }, 1,
     [](FuzzGame& g) { return int32_t(g.Audio().Tr[0].cMute); }},
    {"SE muted", [](const WinPrefs& d) { return d.CheckTrMute[1]; }, 0,
     [](FuzzGame& g) { return int32_t(g.Audio().Tr[1].cMute); }},
    {"voice muted", [](const WinPrefs& d) { return d.CheckTrMute[3]; }, 1,
     [](FuzzGame& g) { return int32_t(g.Audio().Tr[3].cMute); }},
    {"voice stop", [](const WinPrefs& d) { return d.CheckVoice; }, 0,
     [](FuzzGame& g) { return int32_t(g.Memory().PREF->VoiceStop); }},
    {"runs in the background", [](const WinPrefs& d) { return d.CheckActive; }, 1,
     [](FuzzGame& g) { return int32_t(g.Memory().PREF->TimerMode); }},
    {"menu delay", [](const WinPrefs& d) { return d.PopupCMM; }, 2,
     [](FuzzGame& g) { return g.Memory().PREF->CMMWait; }},
    {"tab shown last", [](const WinPrefs& d) { return d.TabPanel1; }, 2,
     [](FuzzGame& g) { return g.Memory().PREF->PanelValue; }},
};

class PreferencesAtLoadTest : public testing::TestWithParam<Case> {
 protected:
  void TearDown() override { game.End(); }

  FuzzGame& Game() { return game.Game(); }

  std::string Start() {
    const Way way = GetParam().way;
    const std::string text =
        std::string(kPlay) + std::string(way == Way::kOwnScreenLoads ? kLoads : kLeaves);
    return manualplay::StartIn(game, GetParam().form, "preferences at a load", text,
                               kOwnLoadScreen);
  }

  // Preferences opened as the menu opens it, `act` playing the player; every other dialog is
  // still answered by cancel afterwards.
  void InPreferences(const std::function<void(WinPrefs&, DialogWindow&)>& act) {
    const auto cancelling = DialogWindow::WhenModal;
    int shown = 0;
    DialogWindow::WhenModal = [&](DialogWindow& w) {
      ++shown;
      ASSERT_NE(WinPrefs::Current(), nullptr);
      act(*WinPrefs::Current(), w);
      if (w.Visible()) w.Hide();
    };
    Game().Memory().MENU->DoMenu(PrMenuItem::kCmdPrefs);
    DialogWindow::WhenModal = cancelling;
    ASSERT_EQ(shown, 1) << "Preferences opened";
  }

  // The player gives every setting its chosen value and another font, then OK. What is then
  // in force and what Preferences then shows are what every later moment must give.
  void Choose() {
    InPreferences([&](WinPrefs& d, DialogWindow& w) {
      for (const Setting& s : kSettings) w.SetValue(s.control(d), s.chosen);
      // Another installed font, where there is one.
      const int rows = int(w.PopupRows(d.PopupFont).size());
      const int row = w.Value(d.PopupFont) == 0 ? 1 : 0;
      if (row < rows) w.SetValue(d.PopupFont, row);
      w.PressKey(DialogWindow::Key::Return);
    });
    chosenFont = Game().Memory().TEXT->GetFont();
    shownFont = ShownFont();
  }

  // Each setting as "name value", the font last: as chosen, in force, and as Preferences
  // shows them (the font by the row it shows).
  Lines Chosen(const std::string& font) const {
    Lines lines;
    for (const Setting& s : kSettings) lines.push_back(Line(s.name, s.chosen));
    lines.push_back("font " + font);
    return lines;
  }
  Lines InForce() {
    Lines lines;
    for (const Setting& s : kSettings) lines.push_back(Line(s.name, s.inForce(Game())));
    lines.push_back("font " + Game().Memory().TEXT->GetFont());
    return lines;
  }
  Lines Shown() {
    Lines lines;
    InPreferences([&](WinPrefs& d, DialogWindow& w) {
      for (const Setting& s : kSettings) lines.push_back(Line(s.name, w.Value(s.control(d))));
      lines.push_back("font " + w.Text(d.PopupFont));
      w.PressKey(DialogWindow::Key::Escape);
    });
    return lines;
  }
  std::string ShownFont() {
    const Lines shown = Shown();
    return shown.empty() ? "" : shown.back().substr(std::string_view("font ").size());
  }
  static std::string Line(const char* name, int value) {
    return std::string(name) + " " + std::to_string(value);
  }

  // The level each looping track's player is at, and whether it sounds.
  std::string Music() {
    std::string music;
    for (const int t : {kMusic, kEffects}) {
      music += "track " + std::to_string(t) + " level " +
               std::to_string(Game().Window().MP1[size_t(t)].Volume()) +
               (Game().Audio().Playing(t) ? " sounding; " : " silent; ");
    }
    return music;
  }

  // The player's choice and the load the case names (the held play given back, for a screen
  // left), played until the loaded or the held play has taken the place of the scene, before
  // any page of it reads a global; the music as it stands right after the choice.
  std::string ChooseAndLoad() {
    const Way way = GetParam().way;
    // The effects muted earlier, which the choice unmutes.
    InPreferences([&](WinPrefs& d, DialogWindow& w) {
      w.SetValue(d.CheckTrMute[kEffects], 1);
      w.PressKey(DialogWindow::Key::Return);
    });
    if (way == Way::kOwnScreenLeft) OpenOwnScreen();
    Choose();
    EXPECT_EQ(InForce(), Chosen(chosenFont)) << "OK puts the choice in force";
    EXPECT_EQ(Shown(), Chosen(shownFont)) << "Preferences shows the choice";
    const std::string music = Music();
    if (way == Way::kLoadCommand) {
      EXPECT_TRUE(game.Load("opening"));
      return music;
    }
    if (way == Way::kOwnScreenLoads) OpenOwnScreen();
    MemoryMgr& ram = Game().Memory();
    const WinMain& window = Game().Window();
    for (int turn = 0; turn < kTurns && !ram.SAVE->BufTemp.empty(); ++turn) {
      game.Play(1, kFramesPerDisplay);
    }
    for (int k = 0; k < 4000 && window.Status == PresentStatus::LeaveForLoad; ++k) Game().Tick();
    EXPECT_TRUE(ram.SAVE->BufTemp.empty()) << "the screen was left";
    return music;
  }
  // The game's own load screen opened from the menu, which runs it to its page.
  void OpenOwnScreen() {
    MemoryMgr& ram = Game().Memory();
    EXPECT_FALSE(ram.MENU->DoMenu(PrMenuItem::kCmdLoad)) << "the game's own load screen runs";
    EXPECT_FALSE(ram.SAVE->BufTemp.empty()) << "the screen holds the play";
  }

  // The page's local copy of the global, which only a read of the global sets.
  int32_t& Seen() {
    Var& locals = Game().Machine().cV;
    return locals.vInt.at(size_t(locals.vIndex("%seen", true)));
  }

  manualplay::ExampleGame game;
  std::string chosenFont;  // the font in force after the choice
  std::string shownFont;   // the row Preferences shows for it
};

TEST_P(PreferencesAtLoadTest, ThePlayersChoiceIsInForceShownReadAndKept) {
  ASSERT_EQ(Start(), "");
  game.Play(kTurns, kFramesPerDisplay);
  ASSERT_EQ(game.Messages(), Lines{});
  const std::string music = ChooseAndLoad();
  const Lines inForce = Chosen(chosenFont);
  const Lines shown = Chosen(shownFont);
  EXPECT_EQ(InForce(), inForce) << "in force after the load";
  EXPECT_EQ(Music(), music) << "the music plays at the player's volume and mute";
  EXPECT_EQ(Shown(), shown) << "Preferences after the load";

  Seen() = 0;
  game.Play(kTurns, kFramesPerDisplay);
  ASSERT_EQ(Seen(), 1) << "a page read the global";
  EXPECT_EQ(InForce(), inForce) << "after a global read";
  EXPECT_EQ(Music(), music) << "the music after a global read";

  ASSERT_EQ(Game().Machine().Ini.Save(), "");  // the quit
  ASSERT_EQ(game.Restart(), "");
  EXPECT_EQ(InForce(), inForce) << "at the next start";
  EXPECT_EQ(Shown(), shown) << "Preferences at the next start";
  EXPECT_EQ(game.Messages(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Ways, PreferencesAtLoadTest, testing::ValuesIn(Cases()), CaseName);

// Another copy of the game plays on the same folder: its player muted the music, turned the
// effects down to 20 and the other sounds up to 100, OK. This copy's next read of a global
// takes that, and what plays follows at once: the music pauses where it stands, as the
// player's mute pauses it, and goes on from there when the other copy unmutes it.
class AnotherCopysPreferencesTest : public PreferencesAtLoadTest {
 protected:
  // The file as the other copy writes it: this copy's with `edit` made, put in place anew.
  void OtherCopyWrites(const std::function<void(std::string&)>& edit) {
    const std::filesystem::path file = game.Root() / "Vlkr.ini";
    std::string bytes = testsupport::ReadFile(file);
    ASSERT_GT(bytes.size(), 48u + 28u);
    edit(bytes);
    const std::filesystem::path other = game.Root() / "other-copy.ini";
    std::ofstream(other, std::ios::binary) << bytes;
    std::filesystem::rename(other, file);
  }
  // Plays until a page has read the global again.
  void PlayToTheRead() {
    Seen() = 0;
    for (int turn = 0; turn < kTurns && Seen() == 0; ++turn) game.Play(1, kFramesPerDisplay);
    ASSERT_EQ(Seen(), 1) << "a page read the global";
  }
  int32_t Position(int t) { return Game().Audio().GetPosition(t); }
};

TEST_P(AnotherCopysPreferencesTest, WhatPlaysFollowsTheReadAtOnce) {
  ASSERT_EQ(Start(), "");
  game.Play(kTurns, kFramesPerDisplay);
  ASSERT_EQ(game.Messages(), Lines{});
  ASSERT_EQ(Music(), "track 0 level 127 sounding; track 1 level 127 sounding; ");
  constexpr size_t kPref = 48;
  OtherCopyWrites([](std::string& bytes) {
    bytes[kPref + 17] = 1;    // the music muted
    bytes[kPref + 18] = 20;   // the effects' volume
    bytes[kPref + 20] = 100;  // the other sounds' volume
  });
  PlayToTheRead();
  EXPECT_EQ(Music(), "track 0 level 127 silent; track 1 level 51 sounding; ");
  AudioMgr& audio = Game().Audio();
  EXPECT_TRUE(audio.Tr[kMusic].cMute);
  EXPECT_EQ(audio.Tr[kEffects].cFader, 20);
  EXPECT_EQ(audio.Tr[2].cFader, 100);
  const int32_t paused = Position(kMusic);
  game.Play(2, kFramesPerDisplay);
  EXPECT_EQ(Position(kMusic), paused) << "the muted music stands where it paused";

  OtherCopyWrites([](std::string& bytes) { bytes[kPref + 17] = 0; });
  PlayToTheRead();
  EXPECT_EQ(Music(), "track 0 level 127 sounding; track 1 level 51 sounding; ");
  EXPECT_FALSE(audio.Tr[kMusic].cMute);
  EXPECT_EQ(game.Messages(), Lines{});
}

INSTANTIATE_TEST_SUITE_P(Forms, AnotherCopysPreferencesTest,
                         testing::Values(Case{Way::kLoadCommand, GameForm::kInMaking},
                                         Case{Way::kLoadCommand, GameForm::kPackaged}),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.form == GameForm::kPackaged ? "Packaged"
                                                                                     : "InMaking");
                         });

}  // namespace preferencesatloadtest
}  // namespace
