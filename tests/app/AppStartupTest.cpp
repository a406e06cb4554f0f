// Start-up and quit of the program on game folders of the tests' own: where the root is
// found, which manager each failure text names and what is made before it, and the one quit.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Globals.h"
#include "compiler/DevelopMgr.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/PrText.h"
#include "platform/DesktopOpener.h"
#include "platform/Timer.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"
#include "support/FixtureGames.h"
#include "support/GameFixture.h"
#include "support/ModalDriver.h"
#include "support/TempDir.h"
#include "ui/PrMenuItem.h"
#include "ui/WinCompile.h"
#include "ui/WinPrefs.h"
#include "vm/VirtualMachine.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class AppStartupTest : public testing::Test {
 protected:
  void SetUp() override {
    Clear();
    App::ErrorWindow = [this](const std::string& text) { errors.push_back(text); };
    App::CautionWindow = [this](const std::string& text) { cautions.push_back(text); };
    App::OnQuit = [this] { ++quits; };
  }
  void TearDown() override {
    App::AppQuit();
    Globals::DisposeReleased();
    Globals::ReleaseWindow();
    Clear();
  }
  static void Clear() {
    testsupport::GameFixture::Reset();
    App::ProgramFolder = {};
    App::OnQuit = nullptr;
    Globals::RefuseToMake = nullptr;
    // Never released by quit: a run ends with the process.
    Globals::DEV = nullptr;
    Globals::Rndm = nullptr;
  }

  // A copy of a fixture game in its own folder below the temporary folder.
  fs::path Game(const std::string& name = "minimal") {
    const fs::path root = dir.Path() / name;
    EXPECT_EQ(driver::CopyFixtureGame(name, root), "");
    return root;
  }
  // A second start of the program in the same test: the first one quits and leaves nothing.
  void StartAgain() {
    TearDown();
    SetUp();
  }
  platform::FolderItem Item(const fs::path& relative) {
    return platform::FolderItem(dir.Path() / relative);
  }

  testsupport::TempDir dir;
  Lines errors;
  Lines cautions;
  int quits = 0;
};

TEST_F(AppStartupTest, AnOpenedDocumentPointsAtItsGame) {
  dir.Write("g/data/setting.txt", "x");
  dir.Write("g/DATA2/x", "x");
  fs::create_directories(dir.Path() / "h/Data");
  dir.Write("g/SRC.Vkd", "x");
  dir.Write("g/arc.VKD", "x");
  dir.Write("g/vlkr.INI", "x");
  dir.Write("g/save/Game1.SAV", "x");
  dir.Write("g/notes.txt", "x");
  dir.Write("k/data", "a file, not a folder");
  dir.Write("p/src.vkd", "x");
  struct Case { const char* opened; const char* root; };
  const Case cases[] = {
      {"g/data", "g"},          {"h/Data", "h"},      {"g/SRC.Vkd", "g"},
      {"g/arc.VKD", "g"},       {"g/vlkr.INI", "g"},  {"g/save/Game1.SAV", "g"},
      {"g", "g"},               {"p", "p"},           {"g/notes.txt", ""},
      {"k/data", ""},           {"g/DATA2", ""},      {"missing.bin", ""},
  };
  for (const Case& c : cases) {
    const platform::FolderItem root = App::DocumentRoot(Item(c.opened));
    if (*c.root == 0) {
      EXPECT_FALSE(root) << c.opened << " gave " << root.AbsolutePath();
    } else {
      EXPECT_EQ(root.Path().lexically_normal(), (dir.Path() / c.root).lexically_normal())
          << c.opened;
    }
  }
}

TEST_F(AppStartupTest, WithoutADocumentTheProgramsFolderPlaysOnlyWhenItHoldsAGame) {
  App::ProgramFolder = platform::FolderItem(Game());
  EXPECT_EQ(App::DefaultRoot().Path(), Game());
  App::ProgramFolder = platform::FolderItem(dir.Path());
  EXPECT_EQ(App::DefaultRoot().Path(), fs::current_path());
}

TEST_F(AppStartupTest, AnUnrecognisedDocumentCautionsAndStartsAsWithout) {
  const fs::path game = Game();
  App::ProgramFolder = platform::FolderItem(game);
  dir.Write("notes.txt", "hello");
  EXPECT_EQ(App::AppInit(Item("notes.txt")), "");
  EXPECT_EQ(cautions, Lines{"このファイルは開けないので、通常起動します"});
  EXPECT_EQ(App::Root.Path(), game);
  EXPECT_FALSE(App::Copy.IsNull());
  EXPECT_EQ(App::Copy.Width(), 180);
}

TEST_F(AppStartupTest, TheManualOpensOnlyWhenItLiesBesideTheProgram) {
  Lines opened;
  platform::DesktopOpener = [&opened](const platform::DesktopRequest& request) {
    opened.push_back(request.target);
    return true;
  };
  App::ProgramFolder = Item("");
  App::OpenMan();
  EXPECT_EQ(opened, Lines{});
  const fs::path manual = dir.Write("man/index.html", "<html></html>");
  App::OpenMan();
  platform::DesktopOpener = platform::OpenWithDesktop;
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(fs::path(opened[0]), manual);
}

// An installed program lies in bin/ and its manual in share/velkor/man/; a manual beside the
// program still comes first.
TEST_F(AppStartupTest, AnInstalledProgramOpensTheManualOfItsInstalledData) {
  Lines opened;
  platform::DesktopOpener = [&opened](const platform::DesktopRequest& request) {
    opened.push_back(request.target);
    return true;
  };
  const fs::path installed = dir.Write("share/velkor/man/index.html", "<html></html>");
  dir.Write("bin/velkor", "");
  App::ProgramFolder = Item("bin");
  App::OpenMan();
  const fs::path beside = dir.Write("bin/man/index.html", "<html></html>");
  App::OpenMan();
  platform::DesktopOpener = platform::OpenWithDesktop;
  EXPECT_EQ((std::vector<fs::path>(opened.begin(), opened.end())),
            (std::vector<fs::path>{installed, beside}));
}

TEST_F(AppStartupTest, AWorkingFolderThatIsGoneLeavesNoRoot) {
  const fs::path before = fs::current_path();
  const fs::path gone = dir.Path() / "gone";
  fs::create_directories(gone);
  ASSERT_EQ(chdir(gone.c_str()), 0);
  fs::remove(gone);
  const std::string error = App::AppInit({});
  ASSERT_EQ(chdir(before.c_str()), 0);
  EXPECT_EQ(error, "アクセスできません(RootDirectory)");
  EXPECT_EQ(Globals::CPU, nullptr);
}

// Each manager that cannot be made ends start-up with its own text; what comes before it
// exists, what comes after it was never made.
TEST_F(AppStartupTest, EachManagerThatCannotBeMadeNamesItselfAndStopsTheRest) {
  struct Case { const char* part; int made; };
  const Case cases[] = {{"VirtualMachine", 0}, {"MemoryManager", 1}, {"FileManager", 2},
                        {"DevelopManager", 3}, {"OffScreen", 4},     {"ControlManager", 5},
                        {"AudioManager", 6},   {"Rand", 7}};
  const fs::path game = Game();
  for (const Case& c : cases) {
    const std::string refused = c.part;
    Globals::RefuseToMake = [&refused](std::string_view part) { return part == refused; };
    EXPECT_EQ(App::AppInit(platform::FolderItem(game / "data")),
              "クラス初期化失敗(Global.Open:" + refused + ")");
    const bool made[] = {Globals::CPU != nullptr, Globals::RAM != nullptr,
                         Globals::DSK != nullptr, Globals::DEV != nullptr,
                         Globals::SCR != nullptr, Globals::CTL != nullptr,
                         Globals::AUD != nullptr, Globals::Rndm != nullptr};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(made[k], k < c.made) << refused << " step " << k;
    Globals::CloseDrivers();
    Globals::CloseServices();
    Clear();
  }
}

TEST_F(AppStartupTest, ARootWithoutAGameStopsBeforeTheDevelopmentManager) {
  fs::create_directories(dir.Path() / "empty");
  App::Root = Item("empty");
  const std::string error = Globals::InitGlobals();
  EXPECT_NE(error, "");
  EXPECT_NE(Globals::DSK, nullptr);
  EXPECT_EQ(Globals::DEV, nullptr);
  EXPECT_EQ(Globals::SCR, nullptr);
}

TEST_F(AppStartupTest, ADevelopmentGameStartsThroughItsSettingsToTheFirstWait) {
  const fs::path game = Game();
  ASSERT_EQ(App::AppInit(platform::FolderItem(game / "data" / "setting.txt").Parent()), "");
  ASSERT_NE(Globals::DEV, nullptr);
  EXPECT_FALSE(Globals::DSK->IsVKD);
  EXPECT_TRUE(fs::is_directory(game / "save"));
  App::AppStart();
  EXPECT_EQ(errors, Lines{});
  ASSERT_NE(Globals::WND, nullptr);
  EXPECT_TRUE(Globals::WND->zSeenStared);
  EXPECT_EQ(Globals::WND->Width, 640);
  EXPECT_EQ(Globals::WND->Title, "最小のゲーム");
  // The end of the settings compiled the start scenario and stopped at its top.
  EXPECT_TRUE(Globals::CPU->SNA.sMain().Anc.contains("start.txt@"));
  EXPECT_FALSE(App::Qing);
}

// A setting that waits (a window title waits for the window first, then a wait of its own)
// still runs to its end: the waits end on the step timer, the window takes the title, and the
// game proper is armed at the start scenario. Vlkr.ini is read once the setting has given the
// game's identity, so a second start finds the preferences the first one saved.
TEST_F(AppStartupTest, ASettingThatWaitsRunsToItsEndAndTheNextStartReadsItsPreferences) {
  const fs::path game = Game();
  dir.Write("minimal/data/setting.txt",
            "VlkrUTF8\n*window.size = 640, 480\n*window.title = 待つ窓\n*wait = 1\n"
            "*game.title = 待つゲーム\n*game.author = 作者\n*game.id = waiting-01\n"
            "*game.version = 1.0.0.0\n*define.startscenario = start.txt\n"
            "*menu.titlescenario = title.txt\n");
  const int32_t saved = PrText().TextSpeed + 3;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "first start" : "second start");
    ASSERT_EQ(App::AppInit(platform::FolderItem(game)), "");
    App::AppStart();
    EXPECT_EQ(errors, Lines{});
    ASSERT_FALSE(App::Qing);
    ASSERT_NE(Globals::WND, nullptr);
    EXPECT_EQ(Globals::WND->Title, "待つ窓");
    EXPECT_TRUE(Globals::CPU->SNA.sMain().Anc.contains("start.txt@"));
    EXPECT_EQ(Globals::CPU->tLine, 0);
    EXPECT_TRUE(Globals::WND->zSeenStared);
    EXPECT_EQ(Globals::WND->Status, PresentStatus::TimedWait);
    EXPECT_EQ(Globals::WND->WaitStatus, 5);
    if (run == 1) {
      EXPECT_EQ(Globals::RAM->TEXT->TextSpeed, saved);
    }
    Globals::RAM->TEXT->TextSpeed = saved;
    StartAgain();
  }
}

// Preferences the player accepts while the setting still waits outlive the reading of
// Vlkr.ini at its end: the text speed chosen then stays, not the one the file kept.
TEST_F(AppStartupTest, PreferencesChosenWhileTheSettingWaitsAreKeptOverTheFiles) {
  const fs::path game = Game();
  dir.Write("minimal/data/setting.txt",
            "VlkrUTF8\n*window.size = 640, 480\n*window.title = 待つ窓\n*wait = 30\n"
            "*game.title = 待つゲーム\n*game.author = 作者\n*game.id = waiting-02\n"
            "*game.version = 1.0.0.0\n*define.startscenario = start.txt\n"
            "*menu.titlescenario = title.txt\n");
  const int32_t kept = PrText().TextSpeed + 3, chosen = PrText().TextSpeed + 7;
  ASSERT_EQ(App::AppInit(platform::FolderItem(game)), "");
  App::AppStart();
  ASSERT_FALSE(App::Qing);
  Globals::RAM->TEXT->TextSpeed = kept;
  StartAgain();  // the quit writes the file
  // The player opens the preferences from the menu during the setting's wait.
  bool duringSetting = false;
  size_t shown = 0;
  platform::Timer menu;
  menu.SetPeriod(1);
  menu.SetMode(platform::Timer::kModeMultiple);
  menu.Action = [&] {
    if (!Globals::WND || !Globals::RAM || Globals::WND->Status <= PresentStatus::Idle) return;
    menu.SetMode(platform::Timer::kModeOff);
    testsupport::ModalDriver player({[&](platform::DialogWindow& w) {
      duringSetting = !Globals::CPU->SettingEnded;
      w.SetValue(WinPrefs::Current()->SliderTex[0], chosen);
      w.PressKey(platform::DialogWindow::Key::Return);
    }});
    Globals::RAM->MENU->DoMenu(PrMenuItem::kCmdPrefs);
    shown = player.Shown();
  };
  ASSERT_EQ(App::AppInit(platform::FolderItem(game)), "");
  App::AppStart();
  EXPECT_EQ(errors, Lines{});
  EXPECT_EQ(shown, 1u);
  EXPECT_TRUE(duringSetting);
  EXPECT_EQ(Globals::RAM->TEXT->TextSpeed, chosen);
}

// A setting that fails at start: the compile window shows the error and where it is, its
// button quits, and nothing else is shown on the way out. The same error, its file in the
// status line first, goes to the standard error stream for the author's terminal, and the
// program will end with a failing status.
TEST_F(AppStartupTest, AFailedCompileAtStartIsShownWithItsPlaceAndQuits) {
  const std::string identity =
      "*window.size = 640, 480\n*game.title = T\n*game.author = A\n*game.id = i-01\n"
      "*game.version = 1.0.0.0\n";
  struct Case {
    const char* name;
    std::string setting;  // after the tag line
    std::string reported;
  };
  const Case cases[] = {
      {"a broken line", "*window.size = 640\n*nosuchcommand = 1\n",
       "コンパイル: setting.txt\n[3行目] "},
      // The file is named as written, without the ".txt" that the author forgot.
      {"a start scenario without its extension",
       identity + "*define.startscenario = start\n*menu.titlescenario = title.txt\n",
       "読み込み: start\nタイプ2のファイルエラーが発生しました\nstart\n"
       "ジャンプ元: setting.txt [7行目]\n"},
      // The end of the settings is quoted by the file's name, not the compiler's own line.
      {"a required item missing", identity + "*define.startscenario = start.txt\n",
       "コンパイル: setting.txt\n[0行目] 以下の必須項目がありません\n*Menu.TitleScenario\n\n"
       "setting.txt\n"},
  };
  const fs::path game = Game();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    quits = 0;
    dir.Write("minimal/data/setting.txt", "VlkrUTF8\n" + c.setting);
    ASSERT_EQ(App::AppInit(platform::FolderItem(game)), "");
    std::string shown;
    testsupport::ModalDriver driver({[&](platform::DialogWindow& window) {
      shown = window.Title();
      window.PressButton(WinCompile::kQuit);
    }});
    testing::internal::CaptureStderr();
    App::AppStart();
    const std::string terminal = testing::internal::GetCapturedStderr();
    EXPECT_EQ(driver.Shown(), 1u);
    EXPECT_EQ(shown, "Velkor: コンパイラ");
    EXPECT_EQ(errors, Lines{});
    EXPECT_TRUE(App::Qing);
    EXPECT_TRUE(App::Fatal);  // the program ends with a failing status
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(Globals::CPU, nullptr);
    // The toolkit may write warnings of its own to the same stream.
    EXPECT_NE(terminal.find("Velkor error: " + c.reported), std::string::npos) << terminal;
    EXPECT_EQ(terminal.find("*setting"), std::string::npos) << terminal;
    StartAgain();
  }
}

TEST_F(AppStartupTest, QuitSavesThePreferencesReleasesTheManagersAndRunsOnce) {
  const fs::path game = Game();
  ASSERT_EQ(App::AppInit(platform::FolderItem(game)), "");
  App::AppStart();
  ASSERT_FALSE(App::Qing);
  App::AppQuit();
  EXPECT_TRUE(fs::exists(game / "Vlkr.ini"));
  EXPECT_EQ(quits, 1);
  for (const void* released : {static_cast<const void*>(Globals::CPU),
                               static_cast<const void*>(Globals::RAM),
                               static_cast<const void*>(Globals::DSK),
                               static_cast<const void*>(Globals::SCR),
                               static_cast<const void*>(Globals::CTL),
                               static_cast<const void*>(Globals::AUD)})
    EXPECT_EQ(released, nullptr);
  EXPECT_TRUE(Globals::MGW.IsNull());
  fs::remove(game / "Vlkr.ini");
  App::AppQuit();
  EXPECT_FALSE(fs::exists(game / "Vlkr.ini"));
  EXPECT_EQ(quits, 1);
}

// The quit instruction releases the machine from inside the machine's own run: the run must
// come back from it to a machine that still exists.
TEST_F(AppStartupTest, TheQuitInstructionReturnsFromAMachineItReleased) {
  const fs::path game = Game();
  dir.Write("minimal/data/start.txt", "VlkrUTF8\n*end\n");
  ASSERT_EQ(App::AppInit(platform::FolderItem(game)), "");
  App::AppStart();
  ASSERT_FALSE(App::Qing);
  VirtualMachine* const running = Globals::CPU;
  running->Main();
  EXPECT_TRUE(App::Qing);
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(Globals::CPU, nullptr);
  EXPECT_EQ(errors, Lines{});
}

// A run-time error in the development form tells the author where it happened: the last
// anchor passed and the line of the instruction that failed, in the error window and on the
// standard error stream. A jump that fails after compiling the file it names still quotes
// the line of the jump, not one of the file it went to.
TEST_F(AppStartupTest, ARunTimeErrorNamesTheLineOfTheFailingInstruction) {
  const std::string identity =
      "VlkrUTF8\n*window.size = 640, 480\n*game.title = T\n*game.author = A\n"
      "*game.id = i-01\n*game.version = 1.0.0.0\n";
  const std::string scenarios = "*define.startscenario = start.txt\n"
                                "*menu.titlescenario = title.txt\n";
  const std::string setting = identity + scenarios;
  const std::string divide = "0での除算が発生しました";
  struct Case {
    const char* name;
    std::string setting;
    std::string start;
    std::string message;  // the error's own text
    std::string place;    // the line under it
  };
  const Case cases[] = {
      {"in the settings, before any anchor", identity + "%zero = 0\n%q = 5 / %zero\n" + scenarios, "",
       divide, "setting.txt@ [8行目]"},
      {"after an anchor of the start scenario",
       setting, "VlkrUTF8\n%zero = 0\n\n@main\n%a = 1\n%q = 5 / %zero\nこんにちは。\n",
       divide, "start.txt@main [6行目]"},
      {"a jump to an anchor missing in its own file", setting,
       "VlkrUTF8\n@top\n%a = 1\n*jmp = @nowhere\n",
       "@nowhere (start.txt@nowhere) が見つかりません", "start.txt@top [4行目]"},
      {"a jump to an anchor missing in another file", setting,
       "VlkrUTF8\n@top\n\n\n\n%a = 1\n*jmp = title.txt@nowhere\n",
       "title.txt@nowhere (title.txt@nowhere) が見つかりません", "start.txt@top [7行目]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    const fs::path game = Game();
    dir.Write("minimal/data/setting.txt", c.setting);
    if (!c.start.empty()) dir.Write("minimal/data/start.txt", c.start);
    ASSERT_EQ(App::AppInit(platform::FolderItem(game)), "");
    // The player's error window shows the message with its place, as here.
    Lines windowTexts;
    App::ErrorWindow = [&](const std::string& text) {
      errors.push_back(text);
      windowTexts.push_back(App::WithPosition(text));
    };
    testing::internal::CaptureStderr();
    App::AppStart();
    if (!App::Qing) Globals::CPU->Main();
    const std::string terminal = testing::internal::GetCapturedStderr();
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    EXPECT_EQ(errors[0], c.message);
    const std::string shown = errors[0] + "\n" + c.place;
    EXPECT_EQ(windowTexts, Lines{shown});
    EXPECT_NE(terminal.find("Velkor error: " + shown + "\n"), std::string::npos) << terminal;
    EXPECT_TRUE(App::Qing);
    StartAgain();
  }
}

}  // namespace
