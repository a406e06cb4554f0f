// The preferences dialog: what opening it shows and leaves alone, what acts at once, what OK
// keeps and writes, and what Cancel puts back.

#include "ui/WinPrefs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "files/PrAppPrefs.h"
#include "files/PrScreen.h"
#include "files/PrText.h"
#include "lib/FontsLib.h"
#include "player/PresentStatus.h"
#include "support/ModalDriver.h"
#include "support/SavingGame.h"
#include "ui/PrMenuItem.h"

namespace {

using platform::DialogWindow;

// Each test sets game values directly, opens the dialog through Open, and compares those values
// while it is up and after it has closed.
class WinPrefsTest : public testsupport::SavingGame {
 protected:
  void SetUp() override {
    SavingGame::SetUp();
    ASSERT_EQ(screen.Init(64, 48), "");
    vm.Ini.Load();
    window.Status = PresentStatus::ClickWaitCursor;
    for (int t = 0; t < 4; ++t) {
      // The faders are set after the file is loaded, so the load can't replace them, and each
      // track gets its own value, 60 to 63, so that mixed-up tracks would show.
      audio.Tr[size_t(t)].cFader = 60 + t;
      audio.Tr[size_t(t)].fGain = 100;  // as a track that has loaded a sound
      window.MP1[size_t(t)].SetMovie(std::make_shared<AudioFile>());
      window.MP1[size_t(t)].SetVolume(1);  // a volume no setting gives
    }
  }

  // Opens the dialog as the menu does and plays the user with `act`, which ends with OK or
  // Cancel; the dialog and its window are handed over.
  void Open(const std::function<void(WinPrefs&, DialogWindow&)>& act) {
    // The driver has to exist before DoMenu, which returns only after the dialog has closed; the
    // checks below the call rely on that.
    testsupport::ModalDriver driver({[&](DialogWindow& w) {
      ASSERT_NE(WinPrefs::Current(), nullptr);
      act(*WinPrefs::Current(), w);
    }});
    window.calls.clear();
    ram.MENU->DoMenu(PrMenuItem::kCmdPrefs);
    EXPECT_EQ(driver.Shown(), 1u);
    EXPECT_EQ(WinPrefs::Current(), nullptr) << "closing releases the dialog";
  }
  // The row of the font list holding the name; -1 when none does.
  static int RowOf(const std::vector<std::string>& rows, const std::string& name) {
    const auto it = std::find(rows.begin(), rows.end(), name);
    return it == rows.end() ? -1 : int(it - rows.begin());
  }
  static void Ok(DialogWindow& w) { w.PressKey(DialogWindow::Key::Return); }
  static void Cancel(DialogWindow& w) { w.PressKey(DialogWindow::Key::Escape); }
  // Searches the calls the game window recorded since the last Open began.
  bool Redrawn() const {
    return std::find(window.calls.begin(), window.calls.end(), "RefWin") != window.calls.end();
  }
  std::vector<int32_t> Volumes() const {
    std::vector<int32_t> v;
    for (const SuparMovPlayer& p : window.MP1) v.push_back(p.Volume());
    return v;
  }
};

TEST_F(WinPrefsTest, OpeningShowsTheSettingsAndChangesNothing) {
  ram.TEXT->TextSpeed = 7;
  ram.MENU->SkpAutoWait = 33;
  ram.SCRN->SelBlink = 4;
  ram.PREF->CMMWait = 3;
  audio.Tr[1].cMute = true;
  Open([&](WinPrefs& d, DialogWindow& w) {
    EXPECT_EQ(w.Value(d.SliderTex[0]), 7);
    EXPECT_EQ(w.Text(d.STTex[0]), "7");
    EXPECT_EQ(w.Value(d.SliderTex[1]), 33);
    EXPECT_EQ(w.Text(d.STTex[1]), "33");
    EXPECT_EQ(w.Value(d.PopupSel), 4);
    EXPECT_EQ(w.Value(d.PopupCMM), 3);
    EXPECT_EQ(w.Value(d.SliderVol[2]), 62);
    EXPECT_EQ(w.Text(d.STvol[2]), "62");
    // A muted track: its box ticked, its slider still enabled.
    EXPECT_EQ(w.Value(d.CheckTrMute[1]), 1);
    EXPECT_TRUE(w.Enabled(d.SliderVol[1]));
    EXPECT_EQ(w.Text(d.TextSaveFile), "(N/A)");
    Cancel(w);
  });
  // The figures are fader times 255 over 100, rounded down: 60 gives 153, 61 gives 155, 62 gives
  // 158 and 63 gives 160. Track 1 gets its 155 although it is muted.
  EXPECT_EQ(Volumes(), (std::vector<int32_t>{153, 155, 158, 160}))
      << "Cancel gives every track its stored volume again";
  EXPECT_FALSE(Redrawn()) << "no font change: nothing redrawn";
  EXPECT_TRUE(audio.Tr[1].cMute);
  EXPECT_FALSE(ram.MENU->SkpAccept) << "the preferences command holds read-skip back";
}

TEST_F(WinPrefsTest, OpeningAppliesNoVolume) {
  Open([&](WinPrefs&, DialogWindow& w) {
    // SetUp left each player at 1, so a volume applied by opening would show here. It is read
    // before Ok, so that only the opening is judged.
    EXPECT_EQ(Volumes(), (std::vector<int32_t>{1, 1, 1, 1}));
    Ok(w);
  });
}

TEST_F(WinPrefsTest, SlidersEndWhereTheyShouldAndNeverStoreTheLeftEnd) {
  Open([&](WinPrefs& d, DialogWindow& w) {
    // Each control with its upper end; the lower end is -1 for all four.
    const std::vector<std::pair<int, int>> ends = {
        {d.SliderTex[0], 100}, {d.SliderTex[1], 50}, {d.SliderDraw, 100}, {d.SliderVol[0], 100}};
    for (const auto& [id, top] : ends) {
      w.SetValue(id, 1000);
      EXPECT_EQ(w.Value(id), top);
      // The loop leaves each slider at -1, which OK stores as 0 in the settings checked below.
      w.SetValue(id, -1000);
      EXPECT_EQ(w.Value(id), -1);
    }
    EXPECT_EQ(w.Text(d.STTex[0]), "-1");
    EXPECT_EQ(w.Text(d.STvol[0]), "-1");
    EXPECT_EQ(window.MP1[0].Volume(), 0) << "the preview never goes below silence";
    Ok(w);
  });
  EXPECT_EQ(ram.TEXT->TextSpeed, 0);
  EXPECT_EQ(ram.MENU->SkpAutoWait, 0);
  EXPECT_EQ(ram.SCRN->DrawEffRate, 0);
  EXPECT_EQ(audio.Tr[0].cFader, 0);
}

TEST_F(WinPrefsTest, VolumesSoundAtOnceAndAreKeptOnlyByOk) {
  Open([&](WinPrefs& d, DialogWindow& w) {
    w.SetValue(d.SliderVol[3], 50);
    // The player follows the slider at once, 50 * 255 / 100 = 127 rounded down, while the stored
    // fader keeps 63 until OK.
    EXPECT_EQ(window.MP1[3].Volume(), 127);
    EXPECT_EQ(audio.Tr[3].cFader, 63);
    Cancel(w);
  });
  EXPECT_EQ(audio.Tr[3].cFader, 63);
  EXPECT_EQ(window.MP1[3].Volume(), 160);
  // Cancel has put the player back to 160, so the same choice is made again, this time to be kept.
  Open([&](WinPrefs& d, DialogWindow& w) {
    w.SetValue(d.SliderVol[3], 50);
    Ok(w);
  });
  EXPECT_EQ(audio.Tr[3].cFader, 50);
}

TEST_F(WinPrefsTest, MutesActAtOnceAndCancelPutsThemBack) {
  // One track starts muted and another not, so Cancel is tested in both directions.
  audio.Tr[2].cMute = true;
  Open([&](WinPrefs& d, DialogWindow& w) {
    w.SetValue(d.CheckTrMute[0], 1);
    EXPECT_TRUE(audio.Tr[0].cMute);
    // A box changed in the dialog switches its slider off or on, unlike opening, which leaves a
    // muted track's slider enabled.
    EXPECT_FALSE(w.Enabled(d.SliderVol[0]));
    w.SetValue(d.CheckTrMute[2], 0);
    EXPECT_FALSE(audio.Tr[2].cMute);
    EXPECT_TRUE(w.Enabled(d.SliderVol[2]));
    Cancel(w);
  });
  EXPECT_EQ((std::vector<bool>{audio.Tr[0].cMute, audio.Tr[1].cMute, audio.Tr[2].cMute,
                               audio.Tr[3].cMute}),
            (std::vector<bool>{false, false, true, false}));
}

TEST_F(WinPrefsTest, MuteAllTicksEveryBoxAndOkKeepsThem) {
  Open([&](WinPrefs& d, DialogWindow& w) {
    w.PressControl(d.PushTrMuteAll);
    for (int t = 0; t < 4; ++t) EXPECT_FALSE(w.Enabled(d.SliderVol[size_t(t)])) << t;
    Ok(w);
  });
  for (int t = 0; t < 4; ++t) EXPECT_TRUE(audio.Tr[size_t(t)].cMute) << t;
}

TEST_F(WinPrefsTest, FontAndBoldnessShowAtOnceAndCancelRestoresThem) {
  // A name that no installed font has, so the name in the setting and the face shown in the box
  // differ.
  ram.TEXT->FontFace = "NoSuchFontInstalled";
  ram.TEXT->FontBold = false;
  std::vector<std::string> rows;
  Open([&](WinPrefs& d, DialogWindow& w) {
    rows = w.PopupRows(d.PopupFont);
    const int shown = w.Value(d.PopupFont);
    EXPECT_EQ(shown, RowOf(rows, "IPAGothic")) << "the face that draws the missing font";
    EXPECT_EQ(d.OriginalFont, "IPAGothic");
    EXPECT_EQ(ram.TEXT->FontFace, "NoSuchFontInstalled") << "opening changes nothing";
    w.SetValue(d.CheckTxBold, 1);
    EXPECT_TRUE(ram.TEXT->FontBold);
    EXPECT_TRUE(Redrawn());
    if (rows.size() > 1) {
      // Takes a row other than the shown one: row 0, or row 1 if row 0 is shown.
      w.SetValue(d.PopupFont, shown == 0 ? 1 : 0);
      EXPECT_NE(ram.TEXT->FontFace, "NoSuchFontInstalled");
    }
    Cancel(w);
  });
  EXPECT_EQ(ram.TEXT->FontFace, "NoSuchFontInstalled") << "the very font in use comes back";
  EXPECT_FALSE(ram.TEXT->FontBold);
  for (const std::string& row : rows) EXPECT_NE(row.front(), '@') << row;
  // The earlier opening ended with Cancel, so boldness kept by OK needs one of its own.
  Open([&](WinPrefs& d, DialogWindow& w) {
    w.SetValue(d.CheckTxBold, 1);
    Ok(w);
  });
  EXPECT_TRUE(ram.TEXT->FontBold);
}

// The font box shows the face that draws the message text: on a game's first run the
// default font, which no machine of ours has, shows the face standing in for it.
TEST_F(WinPrefsTest, TheFontBoxShowsTheFaceInUse) {
  ASSERT_EQ(ram.TEXT->GetFont(), PrText::kDefaultFont) << "a first run keeps the default";
  struct Case { std::string face, shown; };
  const Case cases[] = {
      {std::string(PrText::kDefaultFont), "IPAGothic"},
      {"IPAMincho", "IPAMincho"},
      {"IPAGothic", "IPAGothic"},
  };
  for (const Case& c : cases) {
    ram.TEXT->FontFace = c.face;
    Open([&](WinPrefs& d, DialogWindow& w) {
      const std::vector<std::string> rows = w.PopupRows(d.PopupFont);
      EXPECT_EQ(w.Value(d.PopupFont), RowOf(rows, c.shown)) << c.face;
      EXPECT_EQ(w.Text(d.PopupFont), c.shown) << c.face;
      Ok(w);
    });
    EXPECT_EQ(ram.TEXT->FontFace, c.face) << "OK keeps the name in use";
  }
}

TEST_F(WinPrefsTest, TheFontListIsEveryInstalledFontButTheAtOnes) {
  // Built straight from the installed fonts by the rule the dialog must follow: empty names and
  // those starting with @ are left out, and the order is kept.
  std::vector<std::string> expected;
  for (int n = 0; n < FontsLib::FontCount(); ++n) {
    const std::string name = FontsLib::FontCnvUTF8(n);
    if (!name.empty() && name.front() != '@') expected.push_back(name);
  }
  // The last font is used because its row is the furthest from 0, so a box left at the first row
  // would fail when there are several.
  if (!expected.empty()) ram.TEXT->FontFace = expected.back();
  Open([&](WinPrefs& d, DialogWindow& w) {
    EXPECT_EQ(w.PopupRows(d.PopupFont), expected);
    if (!expected.empty()) {
      EXPECT_EQ(d.OriginalFont, expected.back());
      EXPECT_EQ(w.Value(d.PopupFont), int(expected.size()) - 1);
    }
    Cancel(w);
  });
}

TEST_F(WinPrefsTest, OkTakesEverythingOverAndWritesThePreferenceFile) {
  const platform::FolderItem ini = App::RootItem("Vlkr.ini");
  Open([&](WinPrefs& d, DialogWindow& w) {
    w.SetValue(d.SliderTex[0], 3);
    w.SetValue(d.CheckRead, 1);
    w.SetValue(d.CheckTex, 1);
    // The two reset boxes get opposite values, so exchanging them would fail the checks on
    // SkpResetAuto and SkpResetNext.
    w.SetValue(d.CheckReset[0], 1);
    w.SetValue(d.CheckReset[1], 0);
    w.SetValue(d.CheckBack, 0);
    // Popup values are stored as they are: 5 becomes SelBlink 5, and 8 below becomes CMMWait 8.
    w.SetValue(d.PopupSel, 5);
    w.SetValue(d.CheckActive, 1);
    w.SetValue(d.PopupCMM, 8);
    w.SetValue(d.CheckVoice, 0);
    Ok(w);
  });
  EXPECT_EQ(ram.TEXT->TextSpeed, 3);
  EXPECT_TRUE(ram.MENU->SkpReadWait && ram.MENU->SkpAutoAsLen && ram.MENU->SkpResetAuto);
  EXPECT_FALSE(ram.MENU->SkpResetNext);
  EXPECT_FALSE(ram.SCRN->BackMask);
  EXPECT_EQ(ram.SCRN->SelBlink, 5);
  EXPECT_TRUE(ram.PREF->TimerMode);
  EXPECT_EQ(ram.PREF->CMMWait, 8);
  EXPECT_FALSE(ram.PREF->VoiceStop);
  EXPECT_TRUE(ini.Exists());
}

// What the window shows is tried until OK: a quit under it (a signal) writes the player's
// last choice, not the font, boldness or mutes being tried; once closed, writes take what is
// in force again.
TEST_F(WinPrefsTest, AQuitUnderTheWindowKeepsThePlayersLastChoice) {
  const auto file = [] { return testsupport::ReadFile(App::RootItem("Vlkr.ini").Path()); };
  // Writes the file before the window opens, to have the settled preferences as a baseline.
  ASSERT_EQ(vm.Ini.Save(), "");
  const std::string chosen = file();
  ASSERT_FALSE(chosen.empty());
  Open([&](WinPrefs& d, DialogWindow& w) {
    w.SetValue(d.CheckTrMute[0], 1);
    w.SetValue(d.CheckTxBold, 1);
    ASSERT_TRUE(audio.Tr[0].cMute && ram.TEXT->FontBold) << "tried at once";
    EXPECT_EQ(vm.Ini.Save(), "");  // the quit's write
    EXPECT_EQ(file(), chosen) << "the tried mute and boldness were written";
    Cancel(w);
  });
  // A changed setting makes the next file differ from the baseline, provided the window no longer
  // holds the old preferences in place.
  ram.TEXT->TextSpeed = 9;
  ASSERT_EQ(vm.Ini.Save(), "");
  EXPECT_NE(file(), chosen) << "a write after the window closed kept the old preferences";
}

TEST_F(WinPrefsTest, OkWithoutChangesStillMarksThePlayChangedAndWrites) {
  // Cleared first, so the true below can come only from this opening.
  ram.SAVE->Changed = false;
  Open([&](WinPrefs&, DialogWindow& w) { Ok(w); });
  EXPECT_TRUE(ram.SAVE->Changed);
  EXPECT_TRUE(App::RootItem("Vlkr.ini").Exists());
}

TEST_F(WinPrefsTest, CancelChangesNoOtherSettingButKeepsThePage) {
  ram.PREF->PanelValue = 1;
  Open([&](WinPrefs& d, DialogWindow& w) {
    EXPECT_EQ(w.Value(d.TabPanel1), 1);
    // The page decides which controls are visible: page 1 has SliderDraw but not the text speed
    // slider.
    EXPECT_TRUE(w.ControlVisible(d.SliderDraw));
    EXPECT_FALSE(w.ControlVisible(d.SliderTex[0]));
    w.SetValue(d.TabPanel1, 3);
    w.SetValue(d.SliderTex[0], 55);
    w.SetValue(d.PopupCMM, 2);
    Cancel(w);
  });
  EXPECT_EQ(ram.PREF->PanelValue, 3);
  // A fresh PrText supplies the default speed, so the 55 set in the window must be gone.
  EXPECT_EQ(ram.TEXT->TextSpeed, PrText().TextSpeed);
  EXPECT_EQ(ram.PREF->CMMWait, 0);
  // Nothing has written the file in this test, so its absence shows that Cancel does not write.
  EXPECT_FALSE(App::RootItem("Vlkr.ini").Exists());
  Open([&](WinPrefs& d, DialogWindow& w) {
    EXPECT_EQ(w.Value(d.TabPanel1), 3) << "the next opening shows the page last shown";
    Cancel(w);
  });
}

TEST_F(WinPrefsTest, TheSavePathNamesTheCurrentFile) {
  ram.SAVE->sFile = platform::FolderItem(dir.Path() / "a.sav");
  Open([&](WinPrefs& d, DialogWindow& w) {
    // The full path is shown, not just the name a.sav.
    EXPECT_EQ(w.Text(d.TextSaveFile), ram.SAVE->sFile.AbsolutePath());
    Cancel(w);
  });
}

}  // namespace
