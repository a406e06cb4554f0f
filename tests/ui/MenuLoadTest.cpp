// A load chosen from the menu through the system's open dialog, carried to its end by the
// real main window's step timer: the fade out, the restore, the fade in and the machine going
// on from the saved point, with no input after the dialog.

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "player/WinMain.h"
#include "support/SavingGame.h"
#include "ui/PrMenuItem.h"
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
    for (int i = 0; i < ms && !test(); ++i) {
      platform::TestClock::Advance(1000);
      loop.TIME.Action();
    }
    return test();
  }

  WinMain loop;
};

TEST_F(MenuLoadTest, ALoadFromTheOpenDialogRunsOnFromTheSavedPointByItself) {
  // 0-2 set %x to 1 and 3 waits for a click: the game saved at 0 runs those again.
  asmb::Program p;
  SetX(p, x, 1);
  p.Rec(Opcodes::kWaitClick, asmb::Num(1)).Rec(Opcodes::kHalt);
  Load(p);
  const FolderItem file(dir.Path() / "menu.sav");
  ram.SAVE->sPtr = 0;
  ASSERT_EQ(ram.SAVE->SaveMemToBuf(), "");
  ASSERT_TRUE(ram.SAVE->SaveBufToFile(file));

  // The game went on past the save and waits at its click.
  vm.tLine = 3;
  vm.cV.vInt[size_t(x)] = 9;
  vm.Main();
  ASSERT_EQ(loop.Status, 59);
  const int32_t atTheClick = vm.tLine;
  int dialogs = 0;
  FileDialog::WhenShown = [&](const FileDialog::Request&) {
    ++dialogs;
    return file;
  };
  ASSERT_TRUE(ram.MENU->IsEnabled(PrMenuItem::kCmdLoad));
  EXPECT_TRUE(ram.MENU->DoMenu(PrMenuItem::kCmdLoad)) << "the file was accepted";
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(loop.Status, 11) << "the fade to the empty screen runs";
  EXPECT_EQ(X(), 9) << "the machine waits for the fades";
  EXPECT_TRUE(TickUntil(10000, [&] { return loop.Status == 10; })) << "restored, fading in";
  EXPECT_TRUE(TickUntil(10000, [&] { return loop.Status == 59; })) << "and on to the click";
  EXPECT_EQ(X(), 1) << "the saved point ran again";
  EXPECT_EQ(vm.tLine, atTheClick);
  EXPECT_FALSE(ram.SAVE->Changed);
  EXPECT_EQ(ram.SAVE->sFile.Path(), file.Path());
  EXPECT_TRUE(errors.empty());
}

}  // namespace
