// What the fuzz targets do for one input, through the same entry points as the fuzzer and the
// corpus replay: they reach the readers they are named for, and nothing an input leaves
// behind (temporary copies of sounds, saves, files of the development game) reaches the next.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"
#include "SaveMutation.h"
#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/PrGameGlobal.h"
#include "files/SaveLocal.h"
#include "files/SaveSection.h"
#include "platform/Mixer.h"
#include "platform/TextPainter.h"
#include "platform/FolderItem.h"
#include "player/AudioMgr.h"
#include "player/PresentStatus.h"
#include "player/VKEffectSequence.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"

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
  ASSERT_EQ(fuzz::PlayBaseScene(FuzzGame::Get()), "");
  const fs::path copies = TemporaryCopies();
  ASSERT_FALSE(copies.empty());
  ASSERT_TRUE(fs::exists(copies));
  FuzzGame::Get().LetGoOfFiles();
  EXPECT_FALSE(fs::exists(copies));
}

// What an input of the run target leaves to the next one, beside the process's one window.
struct Inherited {
  bool timerRunning;
  int32_t timerStatus;
  bool characterDue;
  int32_t engineWidth;
  int32_t engineHeight;
  bool temporaryCopies;
  bool fullScreen;
  bool active;  // the window takes input
  auto Tie() const {
    return std::tie(timerRunning, timerStatus, characterDue, engineWidth, engineHeight,
                    temporaryCopies, fullScreen, active);
  }
  bool operator==(const Inherited& other) const { return Tie() == other.Tie(); }
};

Inherited WhatTheNextInputFinds() {
  FuzzGame& game = FuzzGame::Get();
  const WinMain& window = game.Window();
  return {window.TIME.mRunning,
          window.TIME.mStatus,
          window.TIME.RefreshMes,
          window.SeqVK ? window.SeqVK->MW : 0,
          window.SeqVK ? window.SeqVK->MH : 0,
          !TemporaryCopies().empty(),
          window.FullScr,
          window.Active};
}

// Whatever order the run target's inputs come in, each one finds the same game: a run of the
// step timer, a typed character still due, a transition engine for another screen or the
// temporary copies of the input before would make the code it reaches depend on that input.
TEST(FuzzTargetsTest, EveryInputOfTheRunTargetFindsTheSameGame) {
  Feed(fuzz::FuzzRun, "");
  const Inherited fresh = WhatTheNextInputFinds();
  EXPECT_FALSE(fresh.timerRunning);
  for (const char* seed : {"scene.pkg", "minimal.pkg", "scene.pkg"}) {
    Feed(fuzz::FuzzRun, FuzzGame::ReadFile(Seed("run", seed)));
    EXPECT_TRUE(WhatTheNextInputFinds() == fresh) << seed;
  }
}

// An input that went full screen and lost the window's activation to a dialog of its game
// leaves neither to the next, which would take no click.
TEST(FuzzTargetsTest, TheNextInputFindsTheWindowAsANewOne) {
  Feed(fuzz::FuzzRun, "");
  const Inherited fresh = WhatTheNextInputFinds();
  EXPECT_FALSE(fresh.fullScreen);
  EXPECT_TRUE(fresh.active);
  WinMain& window = FuzzGame::Get().Window();
  window.FullScreenWindow();
  window.WindowActivate(false);
  ASSERT_TRUE(window.FullScr);
  Feed(fuzz::FuzzRun, "");
  EXPECT_TRUE(WhatTheNextInputFinds() == fresh);
}

// What an input of the save target leaves to the next one: the mixer's channels in the order
// it goes over them, each named by the track that plays it (-1: none does), and how many fonts
// the window's painter keeps.
struct SceneLeft {
  std::vector<int> channelTracks;
  size_t fonts;
  bool operator==(const SceneLeft& other) const = default;
};

SceneLeft WhatTheNextSaveInputFinds() {
  FuzzGame& game = FuzzGame::Get();
  SceneLeft left{{}, game.Window().ScreenGraphics().KeptFonts()};
  for (const auto& channel : platform::Mixer::Shared().Channels()) {
    int track = -1;
    for (int t = 0; t < 4; ++t) {
      if (game.Audio().Tr[size_t(t)].Snd->File.Path() == channel->Path()) track = t;
    }
    left.channelTracks.push_back(track);
  }
  return left;
}

// Whatever order the save target's inputs come in, each one finds the same scene: the sounds
// that an input changed, opened again by the scene's restore, would otherwise come last in the
// mixer's list, and the fonts of its text would be kept for the next one's.
TEST(FuzzTargetsTest, EveryInputOfTheSaveTargetFindsTheSameScene) {
  // Refused at once: the scene is played and nothing else happens.
  Feed(fuzz::FuzzSave, "");
  const SceneLeft scene = WhatTheNextSaveInputFinds();
  EXPECT_EQ(scene.fonts, 0u);
  EXPECT_FALSE(scene.channelTracks.empty());
  for (const char* seed : {"found-357c3a02e3a9", "scene1.sav", "found-61bde4d55a83", "scene0.sav",
                           "found-7a62ac629bf3", "scene2.sav", "scene0.sav"}) {
    Feed(fuzz::FuzzSave, FuzzGame::ReadFile(Seed("save", seed)));
    EXPECT_TRUE(WhatTheNextSaveInputFinds() == scene) << seed;
  }
  // A save of the scene whose first track plays another of its sounds.
  FuzzGame& game = FuzzGame::Get();
  ASSERT_EQ(game.Audio().Load(0, game.Audio().Tr[1].Snd->path), "");
  SaveLocal& save = *game.Memory().SAVE;
  ASSERT_EQ(save.SaveMemToBuf(), "");
  const fs::path file = FuzzGame::Scratch() / "other-sound.sav";
  ASSERT_TRUE(save.SaveBufToFile(platform::FolderItem(file)));
  Feed(fuzz::FuzzSave, FuzzGame::ReadFile(file));
  EXPECT_TRUE(WhatTheNextSaveInputFinds() == scene);
}

// A target that keeps its scene between inputs plays it again once another game started,
// also when that game's managers were given the very memory of the scene's: the scene is
// the game played to it, not whatever now lies where its managers lay. Other games start (the
// run target's, a bare reset, in turn) until the manager that a target could go by comes back
// at its old address, as the allocator soon gives it; with the scene played again its music
// plays, where the fresh game would have none.
TEST(FuzzTargetsTest, AKeptSceneIsPlayedAgainAfterAnotherGameInTheSameMemory) {
  FuzzGame& game = FuzzGame::Get();
  const struct {
    const char* name;
    int (*target)(const uint8_t*, size_t);
    std::function<const void*()> manager;
  } cases[] = {
      {"save", fuzz::FuzzSave, [&] { return static_cast<const void*>(game.Memory().SAVE.get()); }},
      {"ini", fuzz::FuzzIni, [&] { return static_cast<const void*>(&game.Machine()); }},
  };
  constexpr int kResets = 64;
  const std::string minimal = FuzzGame::ReadFile(Seed("run", "minimal.pkg"));
  std::string neverBack;
  for (const auto& c : cases) {
    Feed(c.target, "");
    const void* played = c.manager();
    int resets = 0;
    do {
      if (resets % 2 == 0) {
        Feed(fuzz::FuzzRun, minimal);
      } else {
        game.Reset();
      }
    } while (c.manager() != played && ++resets < kResets);
    if (c.manager() != played) {
      neverBack += std::string(" ") + c.name;
      continue;
    }
    Feed(c.target, "");
    EXPECT_FALSE(platform::Mixer::Shared().Channels().empty()) << c.name;
  }
  // An allocator that holds freed memory back (the address sanitizer's) never gives it.
  if (!neverBack.empty()) GTEST_SKIP() << "no old address came back for:" << neverBack;
}

constexpr size_t kSaveHeadLine = 32;
constexpr size_t kContainerHead = 8;
constexpr size_t kSumAt = 4;

uint8_t* Data(std::string& bytes) { return reinterpret_cast<uint8_t*>(bytes.data()); }

// Where the first payload byte of a section's first container lies in a whole save file; 0
// when the file has no such section.
size_t FirstPayloadByte(std::string_view file, SaveSection::Owner owner) {
  const std::vector<fuzz::SavedSection> sections =
      fuzz::SaveBodySections(file.substr(kSaveHeadLine));
  if (sections.size() <= size_t(owner)) return 0;
  return kSaveHeadLine + sections[owner].at + fuzz::FirstContainerAt(owner) + kContainerHead;
}

std::string WithByteFlipped(std::string bytes, size_t at) {
  bytes[at] = char(bytes[at] ^ 1);
  return bytes;
}

// A byte of a section changed as a mutation changes it breaks its container's sum, and the
// whole-file check refuses the save; with the sums made right again it passes and every
// section restores, the changed byte kept and nothing but that container's sum rewritten.
TEST(FuzzTargetsTest, FixingTheSumsTakesAChangedSectionThroughTheWholeCheck) {
  FuzzGame& game = FuzzGame::Get();
  ASSERT_EQ(fuzz::PlayBaseScene(game), "");
  SaveLocal& save = *game.Memory().SAVE;
  const platform::FolderItem file(FuzzGame::Scratch() / "sums.sav");
  const auto restores = [&](const std::string& bytes) {
    return FuzzGame::WriteFile(file.Path(), bytes) && save.LoadFileWhole(file) &&
           save.LoadBufToMem(false).empty();
  };
  const std::string seed = FuzzGame::ReadFile(Seed("save", "scene0.sav"));
  ASSERT_TRUE(restores(seed));
  std::string unchanged = seed;
  EXPECT_GT(fuzz::FixSaveSums(Data(unchanged), unchanged.size()), size_t(SaveSection::kCount));
  EXPECT_TRUE(unchanged == seed);
  // The machine's first container opens with the resume point, which a load places in the
  // scenario file by the digest saved with it: a point moved by one is refused as a changed
  // scenario. The byte after it, the random range's, is changed there instead.
  constexpr size_t kPastResumePoint = 4;
  for (const SaveSection::Owner owner : {SaveSection::kMachine, SaveSection::kWindow,
                                         SaveSection::kAudio, SaveSection::kLayers,
                                         SaveSection::kMessages}) {
    const size_t first = FirstPayloadByte(seed, owner);
    ASSERT_GT(first, 0u) << owner;
    const size_t at = first + (owner == SaveSection::kMachine ? kPastResumePoint : 0);
    const std::string changed = WithByteFlipped(seed, at);
    EXPECT_FALSE(restores(changed)) << owner;
    std::string fixed = changed;
    fuzz::FixSaveSums(Data(fixed), fixed.size());
    EXPECT_TRUE(restores(fixed)) << owner;
    const size_t sum = first - kContainerHead + kSumAt;
    EXPECT_TRUE(fixed.substr(0, sum) == changed.substr(0, sum)) << owner;
    EXPECT_TRUE(fixed.substr(at) == changed.substr(at)) << owner;
  }
  // A body cut inside its sections: what lies inside is put right, nothing past its end.
  std::string cut = WithByteFlipped(seed, FirstPayloadByte(seed, SaveSection::kWindow));
  cut.resize(FirstPayloadByte(seed, SaveSection::kLayers));
  fuzz::FixSaveSums(Data(cut), cut.size());
  EXPECT_FALSE(restores(cut));
}

// libFuzzer's insertions as a mutator: a zero byte in front of what it is given.
size_t InsertZeroInFront(uint8_t* data, size_t size, size_t maxSize) {
  if (size >= maxSize) return size;
  std::memmove(data + 1, data, size);
  data[0] = 0;
  return size + 1;
}

size_t LengthOfSections(std::string_view file) {
  size_t length = 0;
  for (const fuzz::SavedSection& section : fuzz::SaveBodySections(file.substr(kSaveHeadLine))) {
    length += section.length;
  }
  return length;
}

// Most mutations of a save change one container of one section (or the local variables'
// entries), every length and sum kept right, also when they change its size; one in kRawShare
// is the fuzzer's own on the whole file, for the whole-file check's refusals. Every section
// gets its share.
TEST(FuzzTargetsTest, MutationsOfASaveKeepItsLengthsAndSumsRight) {
  const std::string seed = FuzzGame::ReadFile(Seed("save", "scene0.sav"));
  std::string copy = seed;
  const size_t containers = fuzz::FixSaveSums(Data(copy), copy.size());
  const std::vector<fuzz::SavedSection> before =
      fuzz::SaveBodySections(std::string_view(seed).substr(kSaveHeadLine));
  ASSERT_EQ(before.size(), size_t(SaveSection::kCount));
  constexpr unsigned kMutations = 2 * fuzz::kRawShare * SaveSection::kCount;
  unsigned raw = 0;
  std::set<size_t> grown;
  for (unsigned mutation = 0; mutation < kMutations; ++mutation) {
    std::string input = seed + '\0';
    input.resize(fuzz::MutateSave(Data(input), seed.size(), input.size(), mutation,
                                  InsertZeroInFront));
    ASSERT_EQ(input.size(), seed.size() + 1) << mutation;
    if (input == '\0' + seed) {
      ++raw;
      continue;
    }
    std::string fixed = input;
    EXPECT_EQ(fuzz::FixSaveSums(Data(fixed), fixed.size()), containers) << mutation;
    EXPECT_TRUE(fixed == input) << mutation;
    EXPECT_EQ(LengthOfSections(input), LengthOfSections(seed) + 1) << mutation;
    const std::vector<fuzz::SavedSection> after =
        fuzz::SaveBodySections(std::string_view(input).substr(kSaveHeadLine));
    for (size_t k = 0; k < after.size() && k < before.size(); ++k) {
      if (after[k].length == before[k].length + 1) grown.insert(k);
    }
  }
  EXPECT_EQ(raw, kMutations / fuzz::kRawShare);
  EXPECT_EQ(grown.size(), size_t(SaveSection::kCount));
}

// libFuzzer's erasures and cuts as mutators.
size_t EraseTheFirstByte(uint8_t* data, size_t size, size_t) {
  if (size == 0) return 0;
  std::memmove(data, data + 1, size - 1);
  return size - 1;
}

size_t CutInHalf(uint8_t* data, size_t size, size_t) {
  (void)data;
  return size / 2;
}

// Whatever the fuzzer's own mutation does to the record of the layers section that it was
// given (a fixed record cut short, a layer record's head shifted, a count grown past its
// entries), the section stays whole. What an input brought along from a change of the file as
// it is (as the failing inputs of the corpus do) is put right first: a wrong sum, and a section
// that no sum mends or a body cut short, which the healthy save gives back. No mutation is
// refused for any of these.
TEST(FuzzTargetsTest, MutationsOfTheLayersKeepTheSaveWhole) {
  const std::string seed = FuzzGame::ReadFile(Seed("save", "scene0.sav"));
  const std::string wrongSum = WithByteFlipped(seed, FirstPayloadByte(seed, SaveSection::kLayers));
  std::string noContainers = seed;
  noContainers[FirstPayloadByte(seed, SaveSection::kLayers) - kContainerHead] = '\x03';
  const std::string cutShort = seed.substr(0, FirstPayloadByte(seed, SaveSection::kLayers) + 99);
  struct Case {
    const char* name;
    std::string input;
    fuzz::Mutator mutate;
    std::string healthy;
  };
  const std::vector<Case> cases = {{"insert", seed, InsertZeroInFront, ""},
                                   {"erase", seed, EraseTheFirstByte, ""},
                                   {"cut", seed, CutInHalf, ""},
                                   {"erase, wrong sum", wrongSum, EraseTheFirstByte, ""},
                                   {"insert, no containers", noContainers, InsertZeroInFront, seed},
                                   {"insert, cut short", cutShort, InsertZeroInFront, seed}};
  // Choices of the layers section's containers, and of the part of a layer record, spread over
  // all of them: the section's 769 containers, three parts each.
  constexpr unsigned kChoices = 769 * 3;
  constexpr unsigned kStride = 37;
  for (const Case& c : cases) {
    size_t changed = 0;
    for (unsigned choice = 0; choice < kChoices; choice += kStride) {
      const unsigned mutation =
          fuzz::kRawShare * (SaveSection::kCount * choice + SaveSection::kLayers) + 1;
      std::string input = c.input + std::string(seed.size(), '\0');
      input.resize(fuzz::MutateSave(Data(input), c.input.size(), input.size(), mutation,
                                    c.mutate, c.healthy));
      std::string fixed = input;
      fuzz::FixSaveSums(Data(fixed), fixed.size());
      EXPECT_TRUE(fixed == input) << c.name << " " << choice;
      const std::string_view body = std::string_view(input).substr(kSaveHeadLine);
      const std::vector<fuzz::SavedSection> sections = fuzz::SaveBodySections(body);
      ASSERT_EQ(sections.size(), size_t(SaveSection::kCount)) << c.name << " " << choice;
      const fuzz::SavedSection layers = sections[SaveSection::kLayers];
      EXPECT_TRUE(ScreenMgr::SavedLayersAreWhole(body.substr(layers.at, layers.length)))
          << c.name << " " << choice;
      changed += input.size() != c.input.size() || input != c.input;
    }
    EXPECT_GT(changed, kChoices / kStride / 2) << c.name;
  }
}

}  // namespace
