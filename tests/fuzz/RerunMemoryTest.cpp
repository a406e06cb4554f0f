// libFuzzer looks for a leak after an input only while inputs that allocate more blocks than
// they free, once and again when run a second time, stay rare: after a thousand of them it
// stops looking for the rest of the run. Every input of the package targets' corpora (games
// that open Preferences or the quit's question among them) frees on its reruns as many blocks
// as it allocates. Blocks are counted by the address checker's allocation hooks, as libFuzzer
// counts them: only in the builds under it.

#include <gtest/gtest.h>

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

std::atomic<bool> counting{false};
// Blocks allocated less blocks freed, on every thread, while counting.
std::atomic<long> kept{0};

[[maybe_unused]] void Allocated(const volatile void*, size_t) {
  if (counting.load(std::memory_order_relaxed)) kept.fetch_add(1, std::memory_order_relaxed);
}
[[maybe_unused]] void Freed(const volatile void* block) {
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

std::vector<fs::path> InputsOf(std::string_view target) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::path(VELKOR_FUZZ_CORPUS) / target, ec)) {
    if (entry.is_regular_file()) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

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
  const std::vector<fs::path> corpus = InputsOf(GetParam());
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
