// A title, author or id line that a scenario runs after the configuration part: the game's
// files were all made under the identity the configuration gave, so a save made after the
// line, the global variables and read flags that Vlkr.ini keeps at the quit and the archive's
// pictures read after it must all stay the game's own at the next start, in both forms of the
// game; a save of another game is refused as before. A version line there changes no version
// shown either: the About window names the version the saves and Vlkr.ini carry, also when
// setting.txt names it after the identity.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "GameForms.h"
#include "app/App.h"
#include "files/MemoryMgr.h"
#include "files/PrGameGlobal.h"
#include "platform/DialogWindow.h"
#include "support/DemoFormats.h"
#include "ui/WinAbout.h"
#include "vm/VirtualMachine.h"

namespace {
namespace identitylinetest {

using manualplay::GameForm;
using Lines = std::vector<std::string>;

// The global is set before the identity lines, the picture drawn and the save made after them.
constexpr std::string_view kScenario =
    "VlkrUTF8\n"
    "はじまり。\n"
    "%!kept = 7\n"
    "*game.title = 別の題名\n"
    "*game.author = 別の作者\n"
    "*game.id = 別のID\n"
    "*ly.no = 0\n"
    "*ldcg = title\n"
    "*draw = 0, 0\n"
    "題名の後の頁。\n"
    "*savelocal = kept\n"
    "セーブの後の頁。\n";
// The setting's version is 1.0.0.0.
constexpr std::string_view kVersionScenario =
    "VlkrUTF8\n"
    "はじまり。\n"
    "*game.version = 9.8.7.6\n"
    "版の後の頁。\n";
// Closes setting.txt, whose version before the identity is 1.0.0.0.
constexpr std::string_view kVersionAfterIdentity = "*game.version = 2.0.0.0\n";
constexpr int kTurns = 8;
// A text speed of the player's that no start gives.
constexpr int32_t kOwnSpeed = 77;
constexpr int kFramesPerDisplay = 48;

class IdentityLineTest : public manualplay::FormTest {
 protected:
  std::string Start() { return FormTest::Start("identity lines in start.txt", kScenario); }
  VirtualMachine& Machine() { return game.Game().Machine(); }
  int32_t Kept() {
    Var& globals = Machine().gV;
    const int32_t at = globals.vIndex("%!kept", false);
    return at < 0 || size_t(at) >= globals.vInt.size() ? -1 : globals.vInt[size_t(at)];
  }
  // After play: About names version `major`.0.0.0; a save made now and the Vlkr.ini of the
  // quit carry it; copies whose major part is `earlier` are the game's at the next start.
  void ExpectTheFilesCarry(char major, char earlier) {
    game.Play(kTurns, kFramesPerDisplay);
    ASSERT_EQ(App::CreateAppleAbout(), "");
    EXPECT_EQ(AboutVersion(), "Ver." + std::to_string(int(major)) + ".0.0.0, by Author");
    MemoryMgr& memory = game.Game().Memory();
    SaveLocal& save = *memory.SAVE;
    ASSERT_EQ(save.SaveMemToBuf(), "");
    ASSERT_TRUE(save.SaveBufToFile(memory.SaveFold->Item("made")));
    memory.TEXT->TextSpeed = kOwnSpeed;
    ASSERT_EQ(Machine().Ini.Save(), "");  // the quit
    const std::filesystem::path saved = game.Root() / "save" / "made.sav";
    const std::filesystem::path ini = game.Root() / "Vlkr.ini";
    std::string made = fuzz::FuzzGame::ReadFile(saved), kept = fuzz::FuzzGame::ReadFile(ini);
    ASSERT_GT(made.size(), 20u);
    ASSERT_GT(kept.size(), 20u);
    const std::string version = {major, '\0', '\0', '\0'};
    EXPECT_EQ(made.substr(16, 4), version) << "the save";
    EXPECT_EQ(kept.substr(16, 4), version) << "Vlkr.ini";

    made[16] = kept[16] = earlier;
    ASSERT_TRUE(fuzz::FuzzGame::WriteFile(saved.parent_path() / "earlier.sav", made));
    ASSERT_TRUE(fuzz::FuzzGame::WriteFile(ini, kept));
    ASSERT_EQ(game.Restart(), "");
    EXPECT_EQ(game.Game().Memory().TEXT->TextSpeed, kOwnSpeed) << "Vlkr.ini as earlier written";
    EXPECT_TRUE(game.Load("earlier"));
    EXPECT_TRUE(game.Load("made"));
    EXPECT_EQ(game.Messages(), Lines{});
  }

  // The About window's line of version and author, read as it opens; it is then closed.
  std::string AboutVersion() {
    std::string line;
    const auto kept = platform::DialogWindow::WhenModal;
    WinAbout about;
    platform::DialogWindow::WhenModal = [&](platform::DialogWindow& w) {
      line = w.Text(about.StaticText3);
      w.PressMouse(5, 5);
    };
    about.ShowModal();
    about.Close();
    platform::DialogWindow::WhenModal = kept;
    return line;
  }
};

TEST_P(IdentityLineTest, TheNextStartKeepsTheSaveTheGlobalsAndThePictures) {
  ASSERT_EQ(Start(), "");
  game.Play(kTurns, kFramesPerDisplay);
  // The picture after the lines opened from the game's own files (the archive, packaged):
  // no window says it cannot be opened.
  EXPECT_EQ(game.Messages(), Lines{});
  // The About window and the saves name the game as its setting does.
  const PrGameGlobal& identity = *game.Game().Memory().GLBL;
  EXPECT_EQ(identity.Title + "/" + identity.Author + "/" + identity.Pwd, "Title/Author/ID");
  ASSERT_EQ(Kept(), 7);
  ASSERT_EQ(Machine().Ini.Save(), "");  // the quit

  ASSERT_EQ(game.Restart(), "");
  EXPECT_EQ(Kept(), 7) << "Vlkr.ini written at the quit is the game's own";
  // A game in making compiles start.txt only when it is entered, after Vlkr.ini was read, so
  // its read flags start afresh whatever the identity; the packaged game keeps them.
  if (GetParam() == GameForm::kPackaged) {
    game.Play(1, kFramesPerDisplay);
    EXPECT_TRUE(Machine().Read.IsRead) << "the first page, read in the first run, is read";
  }
  EXPECT_TRUE(game.Load("kept"));
  EXPECT_EQ(game.Messages(), Lines{});
}

TEST_P(IdentityLineTest, ASaveOfAnotherGameIsStillRefused) {
  ASSERT_EQ(Start(), "");
  game.Play(kTurns, kFramesPerDisplay);
  ASSERT_EQ(game.Messages(), Lines{});
  // The save made after the lines, its identity bytes those of another game.
  const std::filesystem::path saves = game.Root() / "save";
  std::string other = fuzz::FuzzGame::ReadFile(saves / "kept.sav");
  ASSERT_GT(other.size(), 16u);
  other[12] = char(other[12] ^ 0x5A);
  ASSERT_TRUE(fuzz::FuzzGame::WriteFile(saves / "other.sav", other));

  ASSERT_EQ(game.Restart(), "");
  EXPECT_FALSE(game.Load("other"));
  EXPECT_EQ(game.Messages(),
            Lines{"ファイル other.sav はこのゲームでセーブされたものではないため、ロードできません"});
}

TEST_P(IdentityLineTest, AVersionLineChangesNoVersionShown) {
  ASSERT_EQ(FormTest::Start("a version line in start.txt", kVersionScenario), "");
  game.Play(kTurns, kFramesPerDisplay);
  ASSERT_EQ(App::CreateAppleAbout(), "");
  EXPECT_EQ(AboutVersion(), "Ver.1.0.0.0, by Author");
  EXPECT_EQ(game.Messages(), Lines{});
}

// A version after the identity in setting.txt: the saves and Vlkr.ini carry the version About
// shows; the files the previous release wrote, with the version the identity was made with,
// are still the game's at the next start. The setting of every example game names 1.0.0.0
// before the identity; the game names its version only after it.
TEST_P(IdentityLineTest, TheSavesAndVlkrIniCarryTheVersionAboutShows) {
  ASSERT_EQ(FormTest::Start("a version after the identity", "VlkrUTF8\nはじまり。\n",
                            kVersionAfterIdentity),
            "");
  ExpectTheFilesCarry('\x02', '\x01');
}

TEST_P(IdentityLineTest, AVersionOnlyAfterTheIdentityIsTheOneTheFilesCarry) {
  ManualExample setting;
  setting.where = "setting.txt with its version last";
  setting.text = "VlkrUTF8\n" + std::string(testsupport::kDemoFormats) +
                 "*window.size = 640, 480\n*define.startscenario = start\n"
                 "*menu.titlescenario = title\n*game.author = Author\n*game.title = Title\n"
                 "*game.id = ID\n*game.version = 2.0.0.0\n";
  setting.setting = setting.whole = true;
  const bool packaged = GetParam() == GameForm::kPackaged;
  ASSERT_EQ(packaged ? game.Start(setting) : game.StartInMaking(setting), "");
  // The previous release's packaged game wrote the version of no line yet; its development
  // run had the whole setting compiled, version included, before the identity was made.
  ExpectTheFilesCarry('\x02', packaged ? '\x00' : '\x02');
}

INSTANTIATE_TEST_SUITE_P(Forms, IdentityLineTest, manualplay::BothForms(), manualplay::FormName);

}  // namespace identitylinetest
}  // namespace
