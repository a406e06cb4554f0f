// A window that the scenario sizes after a page, as the start file of the smallest game writes
// it, comes back after a load in both forms: the development run compiles and runs the file,
// the packaged game runs it from src.vkd. The save is made after the line; the game is started
// again (the configuration sizes the window as setting.txt says) and the save loaded.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "DriverFixture.h"
#include "PackageTestSupport.h"
#include "PackagedStart.h"
#include "files/MemoryMgr.h"
#include "files/SaveLocal.h"
#include "platform/Picture.h"
#include "support/DifferingPixels.h"
#include "support/WindowSizes.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace windowsizeloadtest {

// The scenario's window and colour, which the setting's 640 x 480 does not have.
constexpr int32_t kPlayedWidth = 800;
constexpr int32_t kPlayedHeight = 600;
constexpr char kStart[] =
    "VlkrUTF8\n"
    "一頁目。\n"
    "*window.size = 800, 600\n"
    "*ly.no = 0\n"
    "*fill = #336699\n"
    "二頁目。\n"
    "三頁目。\n";

class WindowSizeLoadTest : public driver::DriverFixture {
 protected:
  void SetUp() override {
    DriverFixture::SetUp();
    ASSERT_EQ(driver::CopyFixtureGame("minimal", dir.Path()), "");
    dir.Write("data/start.txt", kStart);
    ASSERT_EQ(OpenInDevelopment(dir.Path()), "");
  }

  // Resumes `machine` until it has shown `pages` more messages; false when it stops first.
  bool ShowPages(VirtualMachine& machine, int pages) {
    for (int turn = 0; turn < 16 && pages > 0 && errors.empty(); ++turn) {
      const size_t before = window.calls.size();
      machine.Main();
      for (size_t k = before; k < window.calls.size(); ++k) pages -= window.calls[k] == "mMesText";
    }
    return pages <= 0;
  }
  // The configuration part of a new start, then the first page.
  bool StartAgain(VirtualMachine& machine) {
    machine.SettingEnded = false;
    if (!FileMgr::Packaged() && !machine.Jump("setting.txt").empty()) return false;
    if (FileMgr::Packaged()) machine.tLine = 0;
    return ShowPages(machine, 1);
  }
  // The window's size, the screen's and the window picture's, as "w x h" each.
  std::string Sizes() const { return testsupport::WindowSizes(window, screen); }
  static std::string Sizes(int32_t w, int32_t h) { return testsupport::WindowSizes(w, h); }
  // The composed layers, a copy of the layer picture at the screen's size.
  platform::Picture Composed() {
    screen.RefLay(0, 0, screen.Width, screen.Height);
    return screen.GWLays.Copy(0, 0, screen.GWLays.Width(), screen.GWLays.Height());
  }

  // Plays `machine` to the page after the size line and saves there; starts the game again
  // and loads the save: the window and the screen as played.
  void ExpectThePlayedWindowAfterALoad(VirtualMachine& machine, SaveLocal& save) {
    ASSERT_TRUE(StartAgain(machine));
    ASSERT_EQ(Sizes(), Sizes(640, 480)) << "the setting's window";
    ASSERT_TRUE(ShowPages(machine, 1));
    ASSERT_EQ(Sizes(), Sizes(kPlayedWidth, kPlayedHeight)) << "the scenario's window in play";
    const platform::Picture played = Composed();
    ASSERT_EQ(save.SaveMemToBuf(), "");
    const std::string saved = save.BufSave;

    ASSERT_TRUE(StartAgain(machine));
    ASSERT_EQ(Sizes(), Sizes(640, 480));
    save.BufLoad = MemoryBlock::FromBytes(saved);
    ASSERT_EQ(save.LoadBufToMem(true), "");
    EXPECT_EQ(Sizes(), Sizes(kPlayedWidth, kPlayedHeight));
    EXPECT_EQ(testsupport::DifferingPixels(Composed(), played), 0)
        << "pixels apart after the load (-1: another size)";
    EXPECT_TRUE(errors.empty());
  }

  testsupport::TempDir dir;
};

TEST_F(WindowSizeLoadTest, AWindowSizedInTheDevelopmentRunComesBackAfterALoad) {
  ExpectThePlayedWindowAfterALoad(vm, *ram.SAVE);
}

TEST_F(WindowSizeLoadTest, AWindowSizedInThePackagedGameComesBackAfterALoad) {
  ASSERT_TRUE(StartAgain(vm)) << "the development run gives the game its key";
  PackageFiles writer(*dev.pVKD);
  std::unique_ptr<ThreadCompile> packaging = Package(ThreadCompile::kFullPackage, &writer);
  ASSERT_EQ(packaging->ErrorText(), "");
  driver::PackagedStart game;
  ASSERT_EQ(game.Start(App::Root), "");
  ExpectThePlayedWindowAfterALoad(game.player, *game.settings.SAVE);
}

}  // namespace windowsizeloadtest
}  // namespace
