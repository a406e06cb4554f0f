// The player's commands: when each is available, what each does to the game, and the way
// back from the game's own load and save screens.

#include <gtest/gtest.h>

#include "player/PresentStatus.h"
#include "support/MediaFiles.h"
#include "support/SavingGame.h"
#include "support/ScenarioAsm.h"
#include "support/TempDir.h"
#include "ui/PrMenuItem.h"
#include "vm/Opcodes.h"

namespace {

using namespace Opcodes;
using platform::FileDialog;
using platform::FolderItem;

// The tests call IsEnabled, DoMenu, mTitlEntry and mFileCancelled on the command model directly,
// with the plain command codes. Results are read from four places: the status, the calls the
// window records in window.calls, the pixels and composed area that Mark() spoils beforehand, and
// %x with vm.tLine for whether the machine ran.
class PrMenuItemCommandsTest : public testsupport::SavingGame {
 protected:
  void SetUp() override {
    SavingGame::SetUp();
    // LayersComposed() and the expected mDrawStart text both spell out this 64 by 48 size, so a
    // change here has to be made there too.
    ASSERT_EQ(screen.Init(64, 48), "");
  }

  // Marks the screen pictures and the composed area, so that a redraw shows.
  void Mark() {
    // An area no full composition leaves behind: composing the layers sets RR to 0, 0, 64, 48,
    // which LayersComposed() looks for.
    screen.RR.Set(1, 1, 1, 1);
    Globals::MGW.SetPixel(0, 0, kRed);
    screen.GWDraw.SetPixel(0, 0, kRed);
  }
  // Looks at the one pixel that Mark() painted, so it means something only after Mark(), and only
  // while the scene itself does not draw this red in its top left corner.
  static bool Redrawn(const platform::Picture& picture) { return picture.Pixel(0, 0) != kRed; }
  bool LayersComposed() const { return screen.RR == RECT{0, 0, 64, 48}; }
  static constexpr uint32_t kRed = 0xFFFF0000;

  // A game waiting at instruction 0, which would set %x to 1 if the machine ran on.
  void GameWaiting() {
    // SetX takes three instructions, so the game is 0-2 with its halt at 3, and the screen at the
    // anchor is 4-6 with its halt at 7. Afterwards %x at 1 would mean the game ran on from where
    // it waited, and tLine at 7 that the screen ran to its end.
    asmb::Program p;
    SetX(p, x, 1);
    p.Rec(kHalt).Anchor("screen.txt@top");
    SetX(p, x, 2);
    p.Rec(kHalt);
    Load(p);
    vm.tLine = 0;
  }

  // Bound once, when the fixture is built. Assigning a fresh PrMenuItem to it resets the object in
  // place and keeps the reference good; replacing ram.MENU itself would leave it dangling.
  PrMenuItem& menu = *ram.MENU;
};

TEST_F(PrMenuItemCommandsTest, WhatIsAvailableFollowsTheStatusAndTheSwitches) {
  // What a case changes before it asks.
  struct State {
    // References to the live objects, so that the setups in the table can change them without
    // capturing the fixture.
    PrMenuItem& menu;
    SaveLocal& save;
    FileMgr& files;
    VirtualMachine& vm;
  };
  struct Case {
    PresentStatus::Code status;
    int32_t code;
    bool want;
    std::function<void(State&)> setup = nullptr;
  };
  // Makes a setup that sets a single switch. The member pointer is captured by value because the
  // returned lambda outlives this call.
  const auto on = [](bool PrMenuItem::*flag) {
    return [flag](State& t) { t.menu.*flag = true; };
  };
  const Case cases[] = {
      {PresentStatus::Idle, 544, false},
      {PresentStatus::Idle, 511, false},
      {PresentStatus::Code(PresentStatus::Idle - 1), 511, false},
      // A running mode can always be switched off.
      {PresentStatus::Idle, 529, true, on(&PrMenuItem::kAuto)},
      {PresentStatus::Flash, 530, true, on(&PrMenuItem::kNextSel)},
      {PresentStatus::Choice, 531, true, on(&PrMenuItem::kNextRead)},
      {PresentStatus::ClickWaitCursor, 256, false},
      {PresentStatus::ClickWaitCursor, 256, true, on(&PrMenuItem::LoadEnabled)},
      {PresentStatus::Choice, 256, true, on(&PrMenuItem::LoadEnabled)},
      {PresentStatus::Typing, 256, false, on(&PrMenuItem::LoadEnabled)},
      {PresentStatus::Flash, 256, false, on(&PrMenuItem::LoadEnabled)},
      // The last code of the wait range, set or not, and the first past it.
      {PresentStatus::Code(PresentStatus::kWaitLast), 258, false, on(&PrMenuItem::SaveEnabled)},
      {PresentStatus::Code(PresentStatus::kWaitLast + 1), 258, true,
       on(&PrMenuItem::SaveEnabled)},
      {PresentStatus::BackLog, 259, false, on(&PrMenuItem::TitleEnabled)},
      {PresentStatus::ClickWaitCursor, 259, true, on(&PrMenuItem::TitleEnabled)},
      {PresentStatus::ClickWaitCursor, 256, false, [](State& t) {  // a custom screen runs
         // The switch and the status would both allow a load here; the non-empty BufTemp alone
         // turns it down.
         t.menu.LoadEnabled = true;
         t.save.BufTemp = "captured";
       }},
      // No current file.
      {PresentStatus::ClickWaitCursor, 257, false, on(&PrMenuItem::SaveEnabled)},
      {PresentStatus::ClickWaitCursor, 257, false, [](State& t) {
         // Code 257 needs the switch, a current file and a change since the last save. The row
         // before has the switch only, this one adds the file, and the next one adds the change
         // and is the first to be enabled.
         t.menu.SaveEnabled = true;
         t.save.sFile = FolderItem("/tmp/a.sav");
       }},  // nothing changed since
      {PresentStatus::ClickWaitCursor, 257, true, [](State& t) {
         t.menu.SaveEnabled = true;
         t.save.sFile = FolderItem("/tmp/a.sav");
         t.save.Changed = true;
       }},
      {PresentStatus::Typing, 511, true},
      {PresentStatus::Transition, 544, true},
      {PresentStatus::ClickWaitCursor, 512, true},
      {PresentStatus::ClickWait, 512, true},
      {PresentStatus::Typing, 512, false},
      {PresentStatus::Choice, 512, false},
      {PresentStatus::ClickWait, 529, true},
      {PresentStatus::Choice, 529, false},
      {PresentStatus::ClickWaitCursor, 530, true},
      {PresentStatus::BackLog, 530, false},
      {PresentStatus::ClickWaitCursor, 531, false},  // a development run keeps no read flags
      {PresentStatus::ClickWaitCursor, 531, true, [](State& t) {
         // Skipping read text needs these two together with SkpAccept, which a fresh PrMenuItem
         // already has set. The next row clears SkpAccept and loses the command again.
         t.files.IsVKD = true;
         t.vm.Read.IsRead = true;
       }},
      {PresentStatus::ClickWaitCursor, 531, false, [](State& t) {
         t.files.IsVKD = true;
         t.vm.Read.IsRead = true;
         t.menu.SkpAccept = false;
       }},
      {PresentStatus::BackLog, 528, true},
      {PresentStatus::ClickWaitCursor, 528, true},
      {PresentStatus::ClickWait, 528, false},
      {PresentStatus::ClickWaitCursor, 528, false, on(&PrMenuItem::BackDisabled)},
      {PresentStatus::ClickWaitCursor, 600, false},
  };
  for (const Case& c : cases) {
    // Each row starts from fresh defaults, or a switch set by one row would decide the next. IsVKD
    // and Read.IsRead live outside the two objects replaced here and are put back by hand.
    menu = PrMenuItem();
    *ram.SAVE = SaveLocal();
    files.IsVKD = false;
    vm.Read.IsRead = false;
    window.Status = c.status;
    State state{menu, *ram.SAVE, files, vm};
    if (c.setup) c.setup(state);
    EXPECT_EQ(menu.IsEnabled(c.code), c.want) << "status " << c.status << " code " << c.code;
  }
  // Without a main window there is no status to go by, so 511 is refused. A running mode is still
  // reported as available, so that answer must not depend on the window.
  Globals::WND = nullptr;
  EXPECT_FALSE(menu.IsEnabled(511));
  menu.kAuto = true;
  EXPECT_TRUE(menu.IsEnabled(529));
}

TEST_F(PrMenuItemCommandsTest, ModesSwitchOnExceptAtAChoice) {
  window.Status = PresentStatus::Choice;
  EXPECT_FALSE(menu.DoMenu(529));
  EXPECT_FALSE(menu.kAuto);
  // A running mode's item stays enabled at a choice, and choosing it switches the mode off.
  for (const auto& [code, mode] : {std::pair{529, &PrMenuItem::kAuto},
                                   std::pair{530, &PrMenuItem::kNextSel},
                                   std::pair{531, &PrMenuItem::kNextRead}}) {
    menu.*mode = true;
    EXPECT_TRUE(menu.IsEnabled(code)) << code;
    menu.DoMenu(code);
    EXPECT_FALSE(menu.*mode) << code;
  }
  // Covers the refused 529 at the top as well: neither it nor the three switch-offs recorded a
  // call.
  EXPECT_TRUE(window.calls.empty()) << "switching off leaves the timer alone";
  window.Status = PresentStatus::ClickWaitCursor;
  menu.DoMenu(529);
  menu.DoMenu(530);
  menu.DoMenu(531);
  // The modes do not exclude one another: switching on the second and third leaves the earlier
  // ones running.
  EXPECT_TRUE(menu.kAuto && menu.kNextSel && menu.kNextRead);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"TimerStop", "TimerStop", "TimerStop"}));
  window.calls.clear();
  menu.DoMenu(530);
  EXPECT_FALSE(menu.kNextSel);
  EXPECT_TRUE(window.calls.empty()) << "switching off leaves the timer alone";
}

TEST_F(PrMenuItemCommandsTest, TheWindowCommands) {
  int prefs = 0;
  // Counts the requests in place of opening the real dialog, which is why 511 leaves no entry in
  // window.calls below.
  menu.OpenPrefs = [&] { ++prefs; };
  window.Status = PresentStatus::ClickWait;
  // DoMenu is stricter than IsEnabled here: the table above has 512 available at ClickWait too,
  // yet the message window stays as it was.
  menu.DoMenu(512);  // only at a click wait with the cursor
  EXPECT_FALSE(screen.LT[0].Vis);
  window.Status = PresentStatus::ClickWaitCursor;
  Mark();
  menu.DoMenu(512);
  EXPECT_TRUE(screen.LT[0].Vis);
  EXPECT_TRUE(Redrawn(Globals::MGW)) << "the window picture shows the window switched";
  // The same code goes both ways: at a click wait it records BackEntry, and once the status is
  // BackLog it records BackExit.
  menu.DoMenu(528);
  window.Status = PresentStatus::BackLog;
  menu.DoMenu(528);
  menu.DoMenu(544);
  menu.DoMenu(511);
  EXPECT_EQ(prefs, 1);
  EXPECT_FALSE(menu.SkpAccept);
  EXPECT_TRUE(window.FullScr);
  EXPECT_EQ(window.calls, (std::vector<std::string>{"RefWin", "BackEntry", "BackExit",
                                                    "FullScreenWindow"}));
}

TEST_F(PrMenuItemCommandsTest, LeavingForTheTitleOrALoadFadesToAnEmptyScreen) {
  controls.MenB.resize(2);
  controls.MenBSetVisibleAll(true);
  for (PresentStatus::Code status : {PresentStatus::LeaveForLoad, PresentStatus::LeaveForTitle}) {
    Mark();
    // The opposite of what an emptied layer looks like, which is visible with an opacity of 0, so
    // that the clearing can be seen on a layer.
    screen.Lay[7].pVis = false;
    screen.Lay[7].Img.Opa = 100;
    window.calls.clear();
    menu.kAuto = menu.kNextRead = menu.kNextSel = true;
    // Set again on each pass, since the pass before has hidden the buttons.
    controls.MenB[0].Vis = true;
    if (status == PresentStatus::LeaveForTitle) {
      menu.DoMenu(259);
    } else {
      // Enters the fade directly, as the load command would first need a file or a screen to load
      // from.
      menu.mTitlEntry(PresentStatus::LeaveForLoad);
    }
    EXPECT_EQ(menu.kAuto, status == PresentStatus::LeaveForLoad) << "only the title ends the modes";
    EXPECT_FALSE(controls.MenBGetVisibleAll());
    EXPECT_EQ(window.Status, status);
    EXPECT_TRUE(screen.Lay[7].pVis && screen.Lay[7].Img.Opa == 0) << "every layer cleared";
    EXPECT_TRUE(LayersComposed());
    EXPECT_TRUE(Redrawn(screen.GWDraw)) << "the transition's end picture is the empty screen";
    // The order matters: the upper layers are erased before the transition starts.
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"EraseUpperLayers", "mDrawStart 702 8 64x48"}));
  }
  Globals::WND = nullptr;
  // The last pass left the status at LeaveForTitle; only from another value can the check show
  // that nothing was started.
  window.Status = PresentStatus::Idle;
  menu.DoMenu(259);
  EXPECT_EQ(window.Status, PresentStatus::Idle) << "no main window, no title";
}

// The machine is resumed after the load or save-as command only to run the screen it opened:
// a cancelled dialog leaves the game waiting where it was.
TEST_F(PrMenuItemCommandsTest, OnlyAnOpenedScreenResumesTheMachine) {
  files.IsVKD = true;
  // An empty item is how the dialog reports that it was cancelled.
  FileDialog::WhenShown = [](const FileDialog::Request&) { return FolderItem(); };
  for (int32_t code : {256, 258}) {
    GameWaiting();
    EXPECT_EQ(menu.DoMenu(code), code == 258) << "save as: a cancelled dialog answers true";
    // 1 here would mean that the cancelled command had let the waiting game run on.
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(vm.tLine, 0);
  }
  // With a label set, the two commands jump to that place in the scenario and show no system
  // dialog.
  ram.FILE->Open = "screen.txt@top";
  ram.FILE->SaveAs = "screen.txt@top";
  for (int32_t code : {256, 258}) {
    GameWaiting();
    // The pass before ends with its own capture in BufTemp. Cleared, so that this pass starts
    // outside a screen and the last check of the loop sees a new capture.
    ram.SAVE->BufTemp.clear();
    EXPECT_FALSE(menu.DoMenu(code));
    EXPECT_EQ(X(), 2) << "the screen ran";
    EXPECT_EQ(vm.tLine, 7);
    EXPECT_FALSE(ram.SAVE->BufTemp.empty());
  }
  Globals::WND = nullptr;
  GameWaiting();
  EXPECT_FALSE(menu.DoMenu(256));
  // The 2 is left over from the loop above; it is tLine still at 0 that shows the machine stood
  // still.
  EXPECT_EQ(X(), 2);
  EXPECT_EQ(vm.tLine, 0) << "no main window: nothing runs";
}

TEST_F(PrMenuItemCommandsTest, SaveWritesTheCurrentFile) {
  ram.SAVE->sFile = FolderItem(dir.Path() / "current.sav");
  ram.SAVE->Changed = true;
  EXPECT_TRUE(menu.DoMenu(257));
  EXPECT_TRUE(ram.SAVE->sFile.Exists());
  EXPECT_FALSE(ram.SAVE->Changed);
  // With no current file the command fails with a caution. It is the only one in the list, so the
  // successful save before it raised none.
  ram.SAVE->sFile = {};
  EXPECT_FALSE(menu.DoMenu(257));
  EXPECT_EQ(cautions, std::vector<std::string>{"アクセスできません"});
}

// Tracks in a stand-in audio section: whether each plays and its sound. A restored sound
// plays from `wav`, as one the section loaded anew would.
void InstallTrackSection(SaveLocal& save, AudioMgr& audio, const std::string& wav) {
  // Each track is written as a play flag, its path and a bar: a playing bgm/a.ogg becomes
  // "1bgm/a.ogg|", a silent track without a sound "0|". A path must therefore hold no bar. The
  // lambdas stay in the save's table and refer to the audio manager, which has to outlive their
  // use.
  save.Sections[SaveSection::kAudio] = {
      [&audio](std::string& section) {
        std::string payload;
        for (const AudioTrack& t : audio.Tr) {
          payload += (t.fPlay ? "1" : "0") + (t.Snd ? t.Snd->path : "") + "|";
        }
        section = testsupport::Section(payload);
        return std::string();
      },
      [&audio, wav](std::string_view section) {
        // Skips the two bytes that stand before the payload, so that rest begins at the first
        // track's flag.
        std::string_view rest = section.substr(2);
        for (AudioTrack& t : audio.Tr) {
          const size_t bar = rest.find('|');
          t.fPlay = rest[0] == '1';
          // The flag takes index 0, so the path is bar - 1 long: in "1bgm/a.ogg|" the bar is at 10
          // and the path has 9 characters. For "0|" the bar is at 1 and the path comes out empty.
          const std::string path(rest.substr(1, bar - 1));
          // A restore makes a new AudioFile even for the same path, so an unchanged track cannot
          // be recognised by its pointer.
          t.Snd = path.empty() ? nullptr : std::make_shared<AudioFile>();
          if (t.Snd) t.Snd->path = path;
          if (t.Snd) t.Snd->File = platform::FolderItem(wav);
          rest = rest.substr(bar + 1);
        }
        return std::string();
      }};
}

// A track holding a sound that plays from `wav`: a player plays only a sound it can decode.
void Sound(AudioTrack& track, const std::string& path, bool playing, const std::string& wav) {
  track.Snd = std::make_shared<AudioFile>();
  track.Snd->path = path;
  track.Snd->File = platform::FolderItem(wav);
  // Only the track's flag; no player is started by it.
  track.fPlay = playing;
}

TEST_F(PrMenuItemCommandsTest, LeavingAScreenRestartsOnlyTheTracksThatChanged) {
  testsupport::TempDir dir;
  const std::string wav = (dir.Path() / "tone.wav").string();
  ASSERT_EQ(testsupport::WriteToneWav(wav, 4410), "");
  files.IsVKD = true;
  InstallTrackSection(*ram.SAVE, audio, wav);
  Sound(audio.Tr[0], "bgm/a.ogg", true, wav);
  Sound(audio.Tr[1], "se/b.wav", true, wav);
  Sound(audio.Tr[3], "v/c.ogg", false, wav);
  ASSERT_EQ(ram.SAVE->SaveMemToBuf(), "");
  // Puts the test inside a screen: the capture holds the three tracks above, and what is changed
  // from here on counts as the screen's doing.
  ram.SAVE->BufTemp = ram.SAVE->BufSave;
  menu.SkpAccept = false;
  // The screen plays music of its own.
  Sound(audio.Tr[0], "bgm/menu.ogg", true, wav);
  // After the restore this track has its sound back, so it did change, but its saved flag is 0 and
  // it must stay silent.
  audio.Tr[3].Snd = nullptr;
  for (size_t t = 0; t < 2; ++t) window.MP1[t].SetMovie(audio.Tr[t].Snd);
  Mark();

  EXPECT_EQ(menu.mFileCancelled(), "");
  // The test never starts a player itself, so Playing() tells which tracks the call restarted.
  // Track 1 therefore reads false although its flag is set: its path is the same before and after.
  EXPECT_TRUE(audio.Playing(0)) << "the game's music starts again";
  EXPECT_FALSE(audio.Playing(1)) << "track 1 plays on untouched";
  EXPECT_FALSE(audio.Playing(3)) << "track 3 was not playing";
  EXPECT_EQ(audio.Tr[0].Snd->path, "bgm/a.ogg");
  EXPECT_TRUE(menu.SkpAccept);
  EXPECT_TRUE(LayersComposed());
  EXPECT_TRUE(Redrawn(Globals::MGW));
  EXPECT_EQ(window.calls, std::vector<std::string>{"RefWin"});

  // Outside a screen there is nothing to leave.
  audio.Stop(0, 0);
  // The first call has ended the screen. The sound is stopped and the marks are set again so that
  // anything a second call did would show.
  Mark();
  menu.SkpAccept = false;
  EXPECT_EQ(menu.mFileCancelled(), "");
  EXPECT_FALSE(audio.Playing(0));
  EXPECT_FALSE(LayersComposed() || Redrawn(Globals::MGW));
  EXPECT_FALSE(menu.SkpAccept);
}

TEST_F(PrMenuItemCommandsTest, ADamagedCaptureIsTheRestoresError) {
  // Not empty, so it counts as a screen to leave, but it cannot be restored. The call returns the
  // restore's message and stops before accepting skips again, composing or redrawing.
  ram.SAVE->BufTemp = "damaged";
  menu.SkpAccept = false;
  Mark();
  EXPECT_EQ(menu.mFileCancelled(), "整合性のないセーブファイルです");
  EXPECT_FALSE(menu.SkpAccept);
  EXPECT_FALSE(LayersComposed() || Redrawn(Globals::MGW));
}

}  // namespace
