// Every input of the fuzz corpus given to its target's entry point, as the fuzzer gives it:
// the project's own files and every input that once made a target fail. A failure shows as
// a crash or a sanitizer report naming the input.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "FuzzTargets.h"
#include "PackageInput.h"
#include "files/MemoryMgr.h"
#include "files/SaveLocal.h"
#include "files/SaveSection.h"

namespace {

namespace fs = std::filesystem;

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

// The targets reach the readers only when the game they play in starts: the packaged seed
// runs to its scene without a message, and a save made there fills every section.
TEST(FuzzGameTest, TheBaseGamePlaysToItsSceneAndSavesEverySection) {
  fuzz::FuzzGame& game = fuzz::FuzzGame::Get();
  ASSERT_EQ(fuzz::PlayBaseScene(game), "");
  SaveLocal& save = *game.Memory().SAVE;
  ASSERT_EQ(save.SaveMemToBuf(), "");
  EXPECT_EQ(fuzz::FilledSaveSections(save.BufSave), size_t(SaveSection::kCount));
}

}  // namespace
