// What the fuzz targets do for one input, through the same entry points as the fuzzer and the
// corpus replay: they reach the readers they are named for, and nothing an input leaves
// behind (temporary copies of sounds, saves, files of the development game) reaches the next.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"
#include "app/App.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/PrGameGlobal.h"
#include "files/SaveLocal.h"
#include "player/AudioMgr.h"
#include "player/PresentStatus.h"
#include "player/WinMain.h"

namespace {

namespace fs = std::filesystem;
using fuzz::FuzzGame;

// The targets write below the system's temporary folder, which the program's environment
// (CorpusReplayTest.cpp) makes the build's folder for tests.

fs::path Seed(std::string_view target, std::string_view name) {
  return fs::path(VELKOR_FUZZ_CORPUS) / target / name;
}

void Feed(int (*target)(const uint8_t*, size_t), std::string_view bytes) {
  EXPECT_EQ(target(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
}

size_t FilesIn(const fs::path& folder) {
  std::error_code ec;
  size_t count = 0;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    ++count;
  }
  return count;
}

// The private folder of the temporary copies of the running packaged game; none without one.
fs::path TemporaryCopies() {
  const FileMgr& files = FuzzGame::Get().Files();
  return files.rTmp ? files.rTmp->Folder().Path() : fs::path();
}

// A whole save file is read as the load screen reads it: the header line decides whether the
// preview holds the file, whose date, comment and thumbnail it then shows.
TEST(FuzzTargetsTest, TheSaveTargetReadsTheHeaderLineAndThePreview) {
  const std::string seed = FuzzGame::ReadFile(Seed("save", "scene0.sav"));
  ASSERT_GT(seed.size(), 32u);
  std::string otherKind = seed;
  otherKind[0] = char(otherKind[0] ^ 0x20);
  const struct {
    const char* name;
    std::string bytes;
    bool read;
  } cases[] = {
      {"the seed", seed, true},
      {"a header line of another kind of file", otherKind, false},
      {"the body without its header line", seed.substr(32), false},
  };
  for (const auto& c : cases) {
    Feed(fuzz::FuzzSave, c.bytes);
    const SaveBuffer& preview = FuzzGame::Get().Memory().SAVE->LBuf;
    EXPECT_EQ(preview.Status, c.read) << c.name;
    EXPECT_EQ(preview.Dte.has_value(), c.read) << c.name;
    EXPECT_EQ(!preview.Pct.IsNull(), c.read) << c.name;
  }
}

// A save without music stops the scene's, and the scene's own restore after the input plays
// it again from a fresh temporary copy: the copy that no sound plays from any more goes after
// the input, so that replaying the input leaves no more copies than one pass did.
TEST(FuzzTargetsTest, TemporaryCopiesOfSoundsAreLetGoAfterEachInput) {
  FuzzGame& game = FuzzGame::Get();
  ASSERT_EQ(fuzz::PlayBaseScene(game), "");
  game.Audio().ClearAll();
  SaveLocal& save = *game.Memory().SAVE;
  ASSERT_EQ(save.SaveMemToBuf(), "");
  const std::string silent =
      game.Memory().GLBL->FileHeader("Lsav", App::Vers.SavC) + save.BufSave;
  Feed(fuzz::FuzzSave, silent);
  const fs::path copies = TemporaryCopies();
  ASSERT_FALSE(copies.empty());
  const size_t afterOne = FilesIn(copies);
  for (int i = 0; i < 4; ++i) Feed(fuzz::FuzzSave, silent);
  EXPECT_EQ(FilesIn(copies), afterOne);
}

// A save that an earlier input made never reaches the next one.
TEST(FuzzTargetsTest, TheRunTargetStartsEachPackageWithoutSaves) {
  const fs::path left = fuzz::PackageRoot() / "save" / "left.sav";
  ASSERT_TRUE(FuzzGame::WriteFile(left, std::string(64, 'x')));
  Feed(fuzz::FuzzRun, FuzzGame::ReadFile(Seed("run", "minimal.pkg")));
  EXPECT_FALSE(fs::exists(left));
}

// Each display plays some of its timer's steps before it is cut short: the scene game's
// transitions and typing step through the presentation loop at the package's own rates.
TEST(FuzzTargetsTest, TheRunTargetStepsTransitionsAndTypingOnTheTimer) {
  SuperTimer& timer = FuzzGame::Get().Window().TIME;
  const auto step = timer.MainStep;
  int transitions = 0;
  int typing = 0;
  timer.MainStep = [&](int32_t status, int32_t n) {
    if (PresentStatus::IsTransition(status)) ++transitions;
    if (status == PresentStatus::Typing) ++typing;
    step(status, n);
  };
  Feed(fuzz::FuzzRun, FuzzGame::ReadFile(Seed("run", "scene.pkg")));
  timer.MainStep = step;
  EXPECT_GT(transitions, 0);
  EXPECT_GT(typing, 0);
}

TEST(FuzzTargetsTest, InputsThatSetUpAGameAreCompiledAsSettingTxt) {
  const struct {
    std::string_view text;
    bool setting;
  } cases[] = {
      {"*game.id = a-01\n", true},
      {"VlkrUTF8\n# the game\n*game.id = x-01\n", true},
      {"VlkrUTF8\n*game.copyright = a scenario may set it\n", false},
      {"VlkrUTF8\n*window.size = 64, 48\n", false},
      {"VlkrUTF8\n# *game.id in a comment\n", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(fuzz::IsSettingInput(c.text), c.setting) << c.text;

  const fs::path data = FuzzGame::Scratch() / "development" / "data";
  for (const char* seed : {"every-setting.txt", "every-start.txt", "minimal-setting.txt"}) {
    const std::string text = FuzzGame::ReadFile(Seed("scenario", seed));
    Feed(fuzz::FuzzScenario, text);
    const bool setting = fuzz::IsSettingInput(text);
    EXPECT_EQ(setting, std::string_view(seed).ends_with("setting.txt")) << seed;
    EXPECT_EQ(fs::exists(data / "setting.txt"), setting) << seed;
    EXPECT_EQ(fs::exists(data / "fuzz.txt"), !setting) << seed;
  }
}

// The fuzz programs call this as they exit: the game's private folder of copies goes, also
// while the scene's music still plays from one of them.
TEST(FuzzTargetsTest, LettingGoOfTheFilesRemovesTheTemporaryFolder) {
  Feed(fuzz::FuzzRun, FuzzGame::ReadFile(Seed("run", "scene.pkg")));
  const fs::path copies = TemporaryCopies();
  ASSERT_FALSE(copies.empty());
  ASSERT_TRUE(fs::exists(copies));
  FuzzGame::Get().LetGoOfFiles();
  EXPECT_FALSE(fs::exists(copies));
}

}  // namespace
