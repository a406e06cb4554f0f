// A load chosen from the menu through the system's open dialog, carried to its end by the
// real main window's step timer: the fade out, the restore, the fade in and the machine going
// on from the saved point, with no input after the dialog; closing the window while a fade
// runs; and the page a face chosen in the preferences shows, shown again by a load.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "files/PrText.h"
#include "lib/FontsLib.h"
#include "platform/Clock.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "support/ModalDriver.h"
#include "support/SavingGame.h"
#include "ui/WinCancelClose.h"
#include "ui/PrMenuItem.h"
#include "ui/WinPrefs.h"
#include "vm/Opcodes.h"

namespace {

using platform::FileDialog;
using platform::FolderItem;

class MenuLoadTest : public testsupport::SavingGame {
 protected:
  void SetUp() override {
    SavingGame::SetUp();
    platform::TestClock::Set(1e9);
    Globals::WND = &loop;
    ASSERT_EQ(screen.Init(64, 48), "");
    ASSERT_EQ(loop.Init(), "");
    loop.Active = true;
    files.IsVKD = true;
    ram.MENU->LoadEnabled = true;
  }
  void TearDown() override {
    FileDialog::WhenShown = nullptr;
    platform::TestClock::Release();
    SavingGame::TearDown();
  }
  // Ticks the step timer a millisecond at a time until the test holds, for at most `ms`.
  template <typename Test>
  bool TickUntil(int ms, Test test) {
    for (int i = 0; i < ms && !test(); ++i) Tick();
    return test();
  }
  void Tick() {
    platform::TestClock::Advance(1000);
    loop.TIME.Action();
  }
  void TickFor(int ms) {
    for (int i = 0; i < ms; ++i) Tick();
  }

  // A save at instruction 0 of a game whose 0-2 set %x to 1 and whose 3 waits for a click;
  // the game then goes on to that click with %x at 9.
  FolderItem SavedAndWentOn() {
    asmb::Program p;
    SetX(p, x, 1);
    p.Rec(Opcodes::kWaitClick, asmb::Num(1)).Rec(Opcodes::kHalt);
    Load(p);
    const FolderItem file(dir.Path() / "menu.sav");
    ram.SAVE->sPtr = 0;
    EXPECT_EQ(ram.SAVE->SaveMemToBuf(), "");
    EXPECT_TRUE(ram.SAVE->SaveBufToFile(file));
    vm.tLine = 3;
    vm.cV.vInt[size_t(x)] = 9;
    vm.Main();
    EXPECT_EQ(loop.Status, PresentStatus::ClickWaitCursor);
    return file;
  }
  void ChooseInOpenDialog(const FolderItem& file) {
    FileDialog::WhenShown = [file](const FileDialog::Request&) { return file; };
    ASSERT_TRUE(ram.MENU->DoMenu(PrMenuItem::kCmdLoad));
  }

  WinMain loop;
};

TEST_F(MenuLoadTest, ALoadFromTheOpenDialogRunsOnFromTheSavedPointByItself) {
  const FolderItem file = SavedAndWentOn();
  const int32_t atTheClick = vm.tLine;
  int dialogs = 0;
  FileDialog::WhenShown = [&](const FileDialog::Request&) {
    ++dialogs;
    return file;
  };
  ASSERT_TRUE(ram.MENU->IsEnabled(PrMenuItem::kCmdLoad));
  EXPECT_TRUE(ram.MENU->DoMenu(PrMenuItem::kCmdLoad)) << "the file was accepted";
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(loop.Status, PresentStatus::LeaveForLoad) << "the fade to the empty screen runs";
  EXPECT_EQ(X(), 9) << "the machine waits for the fades";
  EXPECT_TRUE(TickUntil(10000, [&] { return loop.Status == PresentStatus::Transition; }))
      << "restored, fading in";
  EXPECT_TRUE(TickUntil(10000, [&] { return loop.Status == PresentStatus::ClickWaitCursor; }))
      << "and on to the click";
  EXPECT_EQ(X(), 1) << "the saved point ran again";
  EXPECT_EQ(vm.tLine, atTheClick);
  EXPECT_FALSE(ram.SAVE->Changed);
  EXPECT_EQ(ram.SAVE->sFile.Path(), file.Path());
  EXPECT_TRUE(errors.empty());
}

// A damaged save is found before the load leaves the scene: the caution names it, and the game
// stays at its click with nothing faded, restored or ended. Cut short, or with a byte of the
// machine's state changed (its sum fails).
TEST_F(MenuLoadTest, ADamagedSaveIsRefusedBeforeTheSceneIsLeft) {
  const FolderItem file = SavedAndWentOn();
  const std::string whole = testsupport::ReadFile(file.Path());
  const MemoryBlock body = MemoryBlock::FromBytes(whole.substr(32));
  const size_t machine = 32 + body.UInt16Value(0) + body.UInt32Value(body.UInt16Value(0));
  std::string changed = whole;
  changed[machine + 12] = char(changed[machine + 12] ^ 0x5A);
  struct Case { std::string name, bytes; };
  const Case cases[] = {{"cut.sav", whole.substr(0, whole.size() - 40)},
                        {"changed.sav", changed}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cautions.clear();
    const FolderItem damaged(dir.Path() / c.name);
    ASSERT_TRUE(damaged.WriteAll(c.bytes));
    FileDialog::WhenShown = [damaged](const FileDialog::Request&) { return damaged; };
    ram.MENU->DoMenu(PrMenuItem::kCmdLoad);
    EXPECT_EQ(cautions, std::vector<std::string>{"ファイル " + c.name +
                                                 " は壊れているため、ロードできません"});
    TickFor(1000);
    EXPECT_EQ(loop.Status, PresentStatus::ClickWaitCursor) << "still at the click, never faded out";
    EXPECT_EQ(X(), 9);
    EXPECT_EQ(ram.SAVE->sFile.Path(), file.Path()) << "the current file stays";
    EXPECT_FALSE(App::Qing);
    EXPECT_TRUE(errors.empty());
  }
}

// The play being left for a load has an emptied screen: saving it now would write that over
// the chosen file, the current one. The player gave it up by choosing the load: no question.
TEST_F(MenuLoadTest, AQuitWhileTheLoadFadesOutLeavesTheChosenFileAsItWas) {
  const FolderItem file = SavedAndWentOn();
  const std::string before = testsupport::ReadFile(file.Path());
  ChooseInOpenDialog(file);
  TickFor(20);
  ASSERT_EQ(loop.Status, PresentStatus::LeaveForLoad);
  ram.MENU->SaveEnabled = true;
  ram.SAVE->Changed = true;
  testsupport::ModalDriver user({});
  EXPECT_FALSE(loop.CancelClose(false));
  EXPECT_TRUE(App::Qing);
  EXPECT_EQ(user.Shown(), 0u);
  EXPECT_EQ(testsupport::ReadFile(file.Path()), before);
}

// A close cancelled in the middle of a scene's transition: the transition goes on from where
// it stood and the game after it, as if nothing had been asked.
TEST_F(MenuLoadTest, ACloseCancelledDuringATransitionLetsItRunOn) {
  asmb::Program p;
  SetX(p, x, 1);
  p.Rec(Opcodes::kHalt);
  Load(p);
  vm.tLine = 0;
  ram.MENU->SaveEnabled = true;
  ram.SAVE->Changed = true;
  EXPECT_FALSE(loop.mDraw(1, 0, false));
  TickFor(40);
  ASSERT_EQ(loop.Status, PresentStatus::Transition);
  const int32_t step = loop.TIME.mCnt;
  testsupport::ModalDriver user({[](platform::DialogWindow& w) {
    w.PressKey(platform::DialogWindow::Key::Escape);
  }});
  EXPECT_TRUE(loop.CancelClose(false));
  EXPECT_EQ(user.Shown(), 1u);
  EXPECT_EQ(loop.Status, PresentStatus::Transition);
  EXPECT_EQ(loop.TIME.mCnt, step) << "the transition stood still behind the question";
  EXPECT_TRUE(TickUntil(10000, [&] { return loop.Status == PresentStatus::Idle; }));
  EXPECT_EQ(X(), 1) << "the game went on after the transition";
  EXPECT_FALSE(App::Qing);
  EXPECT_TRUE(ram.SAVE->Changed);
}

// The page shown behind the preferences once a face is chosen there, and the same page typed
// again after a load of a save made then, are the same pixels: every character stands as a
// whole redraw of the screen draws it, once, the last one too.
class PrefsFaceLoadTest : public MenuLoadTest {
 protected:
  void SetUp() override {
    MenuLoadTest::SetUp();
    ASSERT_EQ(screen.Init(320, 120), "");  // room for a line of text
    ASSERT_EQ(FontsLib::InitFontsLib(), "");
    // A framed message window holding the line.
    ObjTxtLayer& body = screen.LT[0];
    body.EzBGFile = "f:300,60";
    ASSERT_EQ(body.mNew(), "");
    body.Left = 10;
    body.Top = 40;
  }
  void TearDown() override {
    FontsLib::CloseFontsLib();
    MenuLoadTest::TearDown();
  }

  // Chooses the face in the preferences' font list and presses OK.
  void ChooseFace(const std::string& face) {
    testsupport::ModalDriver user({[&](platform::DialogWindow& w) {
      const WinPrefs& prefs = *WinPrefs::Current();
      const std::vector<std::string> rows = w.PopupRows(prefs.PopupFont);
      const auto row = std::find(rows.begin(), rows.end(), face);
      ASSERT_NE(row, rows.end()) << face << " is installed by the setup";
      w.SetValue(prefs.PopupFont, int(row - rows.begin()));
      w.PressKey(platform::DialogWindow::Key::Return);
    }});
    ram.MENU->DoMenu(PrMenuItem::kCmdPrefs);
    ASSERT_EQ(user.Shown(), 1u);
    ASSERT_EQ(ram.TEXT->GetFont(), face);
  }
  // Every pixel of the window picture, row by row.
  static std::vector<uint32_t> Shown() {
    std::vector<uint32_t> out;
    const platform::Picture& p = Globals::MGW;
    for (int y = 0; y < p.Height(); ++y) {
      for (int x = 0; x < p.Width(); ++x) out.push_back(p.Pixel(x, y));
    }
    return out;
  }
};

TEST_F(PrefsFaceLoadTest, TheChosenFaceDrawsThePageAsItsLoadDoes) {
  asmb::Program p;
  p.Rec(Opcodes::kClearPages)
      .Rec(Opcodes::kBodyText, asmb::Inline(asmb::Text("森の奥で待っていた。")))
      .Rec(Opcodes::kShowMessage)
      .Rec(Opcodes::kWaitClick, asmb::Num(0))
      .Rec(Opcodes::kHalt);
  Load(p);
  const FolderItem file(dir.Path() / "face.sav");
  for (const std::string face : {"IPAMincho", "IPAGothic"}) {
    SCOPED_TRACE(face);
    vm.tLine = 0;
    vm.Main();
    ASSERT_TRUE(TickUntil(10000, [&] { return loop.Status == PresentStatus::ClickWait; }))
        << "the page typed";
    ChooseFace(face);
    const std::vector<uint32_t> chosen = Shown();
    const std::vector<StyledChar> laidOut = screen.LT[0].Seq.Char;
    EXPECT_EQ(screen.LT[0].Seq.DrawFont, face) << "the page behind the dialog is measured in it";
    ram.SAVE->sPtr = 0;
    ASSERT_EQ(ram.SAVE->SaveMemToBuf(), "");
    ASSERT_TRUE(ram.SAVE->SaveBufToFile(file));
    ChooseInOpenDialog(file);
    ASSERT_TRUE(TickUntil(10000, [&] { return loop.Status == PresentStatus::ClickWait; }))
        << "the page typed again after the load";
    ASSERT_EQ(ram.TEXT->GetFont(), face);
    const std::vector<uint32_t> loaded = Shown();
    EXPECT_EQ(screen.LT[0].Seq.Char, laidOut) << "the load laid the page out otherwise";
    ASSERT_EQ(loaded.size(), chosen.size());
    size_t differing = 0;
    for (size_t k = 0; k < chosen.size(); ++k) differing += chosen[k] != loaded[k];
    EXPECT_EQ(differing, 0u) << "pixels drawn otherwise after the load";
  }
  EXPECT_TRUE(errors.empty());
  EXPECT_TRUE(cautions.empty());
}

}  // namespace
