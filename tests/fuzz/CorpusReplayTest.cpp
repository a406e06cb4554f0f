// Every input of the fuzz corpus given to its target's entry point, as the fuzzer gives it:
// the project's own files and every input that once made a target fail. A failure shows as
// a crash or a sanitizer report naming the input. Run again, an input frees what it allocates,
// so that libFuzzer keeps looking for leaks.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"
#include "SeedCorpus.h"
#include "files/MemoryMgr.h"
#include "files/SaveLocal.h"
#include "files/SaveSection.h"
#include "lib/MemoryBlock.h"
#include "platform/FolderItem.h"
#include "vm/VirtualMachine.h"

#if defined(__SANITIZE_ADDRESS__)
#define VELKOR_COUNTS_BLOCKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELKOR_COUNTS_BLOCKS 1
#endif
#endif

#ifdef VELKOR_COUNTS_BLOCKS
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*allocated)(const volatile void*, size_t), void (*freed)(const volatile void*));
#endif

namespace {

namespace fs = std::filesystem;

// What the targets write for an input (its files, the archive's temporary copies) goes below
// the system's temporary folder: here, the build's folder for what tests write.
class TestOutputAsTemporaryFolder : public testing::Environment {
 public:
  void SetUp() override { setenv("TMPDIR", VELKOR_TEST_OUTPUT_DIR, 1); }
};
const testing::Environment* const kOutput =
    testing::AddGlobalTestEnvironment(new TestOutputAsTemporaryFolder);

std::vector<fs::path> CorpusOf(std::string_view target) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(VELKOR_FUZZ_CORPUS) / target, ec)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

class CorpusReplayTest : public testing::TestWithParam<fuzz::Target> {};

TEST_P(CorpusReplayTest, TheTargetTakesEveryInputOfItsCorpus) {
  const std::vector<fs::path> corpus = CorpusOf(GetParam().name);
  ASSERT_FALSE(corpus.empty()) << "no corpus for " << GetParam().name;
  for (const fs::path& file : corpus) {
    const std::string bytes = fuzz::FuzzGame::ReadFile(file);
    EXPECT_EQ(GetParam().run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0)
        << file;
  }
  // An empty input too: the smallest one the fuzzer tries first.
  EXPECT_EQ(GetParam().run(nullptr, 0), 0);
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplayTest, testing::ValuesIn(fuzz::Targets().begin(),
                                                                      fuzz::Targets().end()),
                         [](const testing::TestParamInfo<fuzz::Target>& info) {
                           return std::string(info.param.name);
                         });

// The seeds that the project made, apart from the inputs that once made a target fail, which
// keep the fuzzer's names, and the inputs that fuzzing found to reach further ("found-").
std::vector<fs::path> SeedsOf(std::string_view target) {
  std::vector<fs::path> seeds;
  for (const fs::path& file : CorpusOf(target)) {
    if (fuzz::IsSeedName(file.filename().string())) seeds.push_back(file);
  }
  return seeds;
}

// The targets reach deep into the readers only when the seeds are the game's own: every
// package starts, the base game plays to a scene whose save fills every section, and every
// seed save is a whole save file of that game that restores into that scene without an error.
TEST(FuzzSeedsTest, PackagesStartAndSavesRestoreIntoTheScene) {
  fuzz::FuzzGame& game = fuzz::FuzzGame::Get();
  for (const char* target : {"pack", "run"}) {
    for (const fs::path& file : SeedsOf(target)) {
      EXPECT_EQ(fuzz::StartPackageFile(game, file), "") << file;
    }
  }
  ASSERT_EQ(fuzz::PlayBaseScene(game), "");
  SaveLocal& save = *game.Memory().SAVE;
  ASSERT_EQ(save.SaveMemToBuf(), "");
  EXPECT_EQ(fuzz::FilledSaveSections(save.BufSave), size_t(SaveSection::kCount));
  const std::vector<fs::path> saves = SeedsOf("save");
  ASSERT_FALSE(saves.empty());
  for (const fs::path& file : saves) {
    ASSERT_TRUE(save.LoadFileWhole(platform::FolderItem(file))) << file;
    EXPECT_EQ(fuzz::FilledSaveSections(save.BufLoad.Bytes()), size_t(SaveSection::kCount)) << file;
    EXPECT_EQ(save.LoadBufToMem(false), "") << file;
  }
}

// A Vlkr.ini of another game leaves the preferences unread: the seeds must be the scene's own.
TEST(FuzzSeedsTest, TheReaderTakesEverySeedVlkrIni) {
  const std::vector<fs::path> inis = SeedsOf("ini");
  ASSERT_FALSE(inis.empty());
  for (const fs::path& file : inis) {
    const std::string bytes = fuzz::FuzzGame::ReadFile(file);
    fuzz::FuzzIni(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_FALSE(fuzz::FuzzGame::Get().Machine().Ini.Pref.empty()) << file;
  }
}

// Where two files first differ: the size of the shorter one when it is the other's beginning.
size_t FirstDifference(std::string_view a, std::string_view b) {
  size_t at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
  return at;
}

// The seeds are what the seed maker makes of today's games with today's records, but for the
// moment a save records: a change to a record or a game that would leave the fuzzing on files
// of an earlier format, which reach the new code only by rare mutations, is found here. Every
// seed of the corpus is made, none is left over from an earlier making.
TEST(FuzzSeedsTest, EverySeedIsWhatTheSeedMakerMakesToday) {
  fuzz::SeedFiles made;
  ASSERT_EQ(fuzz::MakeSeeds(made), "");
  const char* const remake =
      "; make the seeds again: cmake --build BUILD --target fuzz_seeds (README, fuzzing)";
  for (const auto& [place, bytes] : made) {
    const std::string committed = fuzz::FuzzGame::ReadFile(fs::path(VELKOR_FUZZ_CORPUS) / place);
    const std::string was = fuzz::WithoutMoment(place, committed);
    const std::string is = fuzz::WithoutMoment(place, bytes);
    EXPECT_TRUE(was == is) << "fuzz/corpus/" << place << " (" << committed.size()
                           << " bytes) is not what the seed maker makes (" << bytes.size()
                           << " bytes) from byte " << FirstDifference(was, is) << " on" << remake;
  }
  for (const fuzz::Target& target : fuzz::Targets()) {
    for (const fs::path& file : SeedsOf(target.name)) {
      const std::string place = std::string(target.name) + "/" + file.filename().string();
      EXPECT_TRUE(made.contains(place)) << "fuzz/corpus/" << place << " is no longer made" << remake;
    }
  }
}

// libFuzzer looks for a leak after an input only while inputs that allocate more blocks than
// they free, once and again when run a second time, stay rare: after a thousand of them it
// stops looking for the rest of the run. Every input of the package targets' corpora (games
// that open Preferences or the quit's question among them) frees on its reruns as many blocks
// as it allocates. Blocks are counted by the address checker's allocation hooks, as libFuzzer
// counts them: only in the builds under it.
#ifdef VELKOR_COUNTS_BLOCKS
std::atomic<bool> counting{false};
// Blocks allocated less blocks freed, on every thread, while counting.
std::atomic<long> kept{0};

void Allocated(const volatile void*, size_t) {
  if (counting.load(std::memory_order_relaxed)) kept.fetch_add(1, std::memory_order_relaxed);
}
void Freed(const volatile void* block) {
  if (block && counting.load(std::memory_order_relaxed)) {
    kept.fetch_sub(1, std::memory_order_relaxed);
  }
}

long KeptByOneRun(const fuzz::Target& target, std::string_view bytes) {
  kept = 0;
  counting = true;
  target.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  counting = false;
  return kept;
}
#endif

class RerunMemoryTest : public testing::TestWithParam<std::string_view> {};

TEST_P(RerunMemoryTest, EveryInputFreesOnItsRerunsWhatItAllocates) {
#ifndef VELKOR_COUNTS_BLOCKS
  GTEST_SKIP() << "blocks are counted only under the address checker";
#else
  static const bool hooked = __sanitizer_install_malloc_and_free_hooks(Allocated, Freed) != 0;
  ASSERT_TRUE(hooked);
  const auto& targets = fuzz::Targets();
  const auto target = std::find_if(targets.begin(), targets.end(),
                                   [](const fuzz::Target& t) { return t.name == GetParam(); });
  ASSERT_NE(target, targets.end());
  const std::vector<fs::path> corpus = CorpusOf(GetParam());
  ASSERT_FALSE(corpus.empty());
  for (const fs::path& file : corpus) {
    const std::string bytes = fuzz::FuzzGame::ReadFile(file);
    // The first run comes after another input, and fills what the libraries keep for good.
    (void)KeptByOneRun(*target, bytes);
    const long second = KeptByOneRun(*target, bytes);
    const long third = KeptByOneRun(*target, bytes);
    EXPECT_FALSE(second > 0 && third > 0)
        << file << " kept " << second << " blocks, and " << third << " when run again";
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(PackageTargets, RerunMemoryTest,
                         testing::Values(std::string_view("pack"), std::string_view("run")),
                         [](const testing::TestParamInfo<std::string_view>& info) {
                           return std::string(info.param);
                         });

}  // namespace
