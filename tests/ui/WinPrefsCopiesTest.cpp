// Preferences in one copy of a game while another copy on the same folder writes Vlkr.ini: the
// window shows what the file keeps, OK keeps only what the player set in it, and the other
// copy's change, made before the window opened or while it was open, is in force once it
// closes and stays in the file at this copy's next write. Also while the configuration runs,
// before the file was first read.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "files/PrText.h"
#include "player/PresentStatus.h"
#include "support/ModalDriver.h"
#include "support/OtherCopy.h"
#include "support/SavingGame.h"
#include "ui/PrMenuItem.h"
#include "ui/WinPrefs.h"

namespace {

using platform::DialogWindow;

// The dialog's sliders 0 and 1 are the music's and the ambient sound's volumes; the packed
// preferences keep track t's volume at byte 16 + 2t, the text speed at byte 1.
constexpr int kMusic = 0;
constexpr int kAmbient = 1;
constexpr size_t kPrefAt = 48;
size_t VolumeByte(int t) { return kPrefAt + 16 + 2 * size_t(t); }
constexpr size_t kSpeedByte = kPrefAt + 1;

class WinPrefsCopiesTest : public testsupport::SavingGame {
 protected:
  void SetUp() override {
    SavingGame::SetUp();
    ASSERT_EQ(screen.Init(64, 48), "");
    window.Status = PresentStatus::ClickWaitCursor;
    music = audio.Tr[kMusic].cFader;
    ambient = audio.Tr[kAmbient].cFader;
  }

  // The other copy's player sets the ambient volume (and the text speed) and presses OK.
  void OtherSets(int32_t volume, int32_t speed = -1) {
    other.Run([&] {
      other.vm.Ini.HoldPref(true);
      other.audio.Tr[kAmbient].cFader = volume;
      if (speed >= 0) other.ram.TEXT->TextSpeed = speed;
      other.vm.Ini.HoldPref(false);
      ASSERT_EQ(other.vm.Ini.Save(), "");
    });
  }
  // This copy's scenario assigns a global: a write.
  void AssignGlobal() {
    vm.gV.vInt.at(size_t(vm.gV.vIndex("%!turn", true))) += 1;
    vm.Ini.Assigned("%!turn");
    ASSERT_EQ(vm.Ini.Save(), "");
  }

  // Opens this copy's Preferences as the menu does and plays the player with `act`.
  void Open(const std::function<void(WinPrefs&, DialogWindow&)>& act) {
    testsupport::ModalDriver driver({[&](DialogWindow& w) {
      ASSERT_NE(WinPrefs::Current(), nullptr);
      act(*WinPrefs::Current(), w);
    }});
    ram.MENU->DoMenu(PrMenuItem::kCmdPrefs);
    ASSERT_EQ(driver.Shown(), 1u);
  }
  int FileByte(size_t at) const {
    const std::string file = testsupport::ReadFile(dir.Path() / "Vlkr.ini");
    return at < file.size() ? uint8_t(file[at]) : -1;
  }

  testsupport::OtherCopy other;
  int32_t music = 0, ambient = 0;
};

// When the other copy's change comes, and whether this copy's player keeps the window's
// values (a new music volume) or cancels.
struct Case {
  const char* name;
  bool whileOpen;
  bool ok;
};

TEST_F(WinPrefsCopiesTest, TheOtherCopysChangeStaysAndOnlyWhatThePlayerSetIsKept) {
  const Case cases[] = {
      {"before the window opens, OK", false, true},
      {"before the window opens, Cancel", false, false},
      {"while the window is open, OK", true, true},
      {"while the window is open, Cancel", true, false},
  };
  int32_t theirs = ambient;
  int32_t mine = music;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vm.Ini.Load();
    AssignGlobal();  // this copy wrote last: it has not read the other's change below
    theirs = theirs == 90 ? 85 : 90;
    const int32_t chosen = mine == 20 ? 25 : 20;
    if (!c.whileOpen) OtherSets(theirs);
    Open([&](WinPrefs& d, DialogWindow& w) {
      EXPECT_EQ(w.Value(d.SliderVol[kAmbient]), c.whileOpen ? ambient : theirs)
          << "the window shows what the file keeps";
      if (c.whileOpen) OtherSets(theirs);
      w.SetValue(d.SliderVol[kMusic], chosen);
      w.PressKey(c.ok ? DialogWindow::Key::Return : DialogWindow::Key::Escape);
    });
    if (c.ok) mine = chosen;
    ambient = theirs;
    EXPECT_EQ(audio.Tr[kAmbient].cFader, theirs) << "the other copy's volume in force";
    EXPECT_EQ(audio.Tr[kMusic].cFader, mine);
    AssignGlobal();
    EXPECT_EQ(FileByte(VolumeByte(kAmbient)), theirs) << "this copy's next write keeps it";
    EXPECT_EQ(FileByte(VolumeByte(kMusic)), mine);
    EXPECT_EQ(audio.Tr[kAmbient].cFader, theirs);
  }
}

// The window opened while the configuration runs (the setting's last line) shows the file's
// preferences; the first read after the configuration keeps only what the player set in it.
TEST_F(WinPrefsCopiesTest, TheWindowInTheConfigurationShowsTheFileAndKeepsOnlyThePlayersChoice) {
  const int32_t speed = ram.TEXT->TextSpeed == 3 ? 4 : 3;
  OtherSets(90, speed);  // an earlier run's choice, in the file
  const int32_t chosen = music == 20 ? 25 : 20;
  Open([&](WinPrefs& d, DialogWindow& w) {
    EXPECT_EQ(w.Value(d.SliderTex[0]), speed);
    EXPECT_EQ(w.Value(d.SliderVol[kAmbient]), 90);
    w.SetValue(d.SliderVol[kMusic], chosen);
    w.PressKey(DialogWindow::Key::Return);
  });
  vm.Ini.Load();  // the configuration has ended
  EXPECT_EQ(ram.TEXT->TextSpeed, speed);
  EXPECT_EQ(audio.Tr[kAmbient].cFader, 90);
  EXPECT_EQ(audio.Tr[kMusic].cFader, chosen);
  AssignGlobal();
  EXPECT_EQ(FileByte(kSpeedByte), speed);
  EXPECT_EQ(FileByte(VolumeByte(kAmbient)), 90);
  EXPECT_EQ(FileByte(VolumeByte(kMusic)), chosen);
}

}  // namespace
