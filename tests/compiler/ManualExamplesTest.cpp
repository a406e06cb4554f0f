// Every example of the command manual compiled by the real compiler, each in a game folder
// of its own: a scenario example after a complete setting.txt, a setting example as
// setting.txt with the required items added. The examples the manual marks as wrong must be
// refused, with the error text the manual names.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "DriverFixture.h"
#include "ManualExamples.h"
#include "support/DemoFormats.h"

namespace {
namespace manualexamplestest {

const std::filesystem::path kManual = std::filesystem::path(VELKOR_TESTS_DIR) / ".." / "man";
constexpr std::string_view kTag = "VlkrUTF8\n";

std::vector<ManualExample> AllExamples() {
  std::vector<ManualExample> all;
  const std::string error = ManualExamples::All(kManual, all);
  if (!error.empty()) {
    ManualExample broken;
    broken.where = error;
    all.assign(1, broken);
  }
  return all;
}

class ManualExamplesTest : public driver::GameFolderFixture,
                           public testing::WithParamInterface<ManualExample> {
 protected:
  // The compile's error text ("" for none) of the example in its game.
  std::string Compile(const ManualExample& example) {
    if (example.setting) {
      Write("setting.txt", example.whole ? example.text
                                         : std::string(kTag) + example.text + "\n" +
                                               std::string(driver::kCompleteSetting));
      return CompileOne("setting.txt");
    }
    Write("setting.txt", std::string(kTag) + std::string(testsupport::kDemoFormats) +
                             std::string(driver::kCompleteSetting));
    const std::string setting = CompileOne("setting.txt");
    if (!setting.empty()) return "setting.txt: " + setting;
    Write("example.txt", example.whole ? example.text : std::string(kTag) + example.text + "\n");
    return CompileOne("example.txt");
  }
};

TEST_P(ManualExamplesTest, CompilesAsTheManualSays) {
  const ManualExample& example = GetParam();
  ASSERT_FALSE(example.text.empty()) << example.where;
  const std::string error = Compile(example);
  if (example.wrong) {
    EXPECT_NE(error, "") << example.where << "\n" << example.text;
    EXPECT_NE(error.find(example.error), std::string::npos) << example.where << "\n" << error;
  } else {
    EXPECT_EQ(error, "") << example.where << "\n" << example.text;
  }
}

// The manual has examples at all: a manual whose examples went missing would pass above.
TEST(ManualExamplesCount, EveryPageAndTheReferenceHaveExamples) {
  const std::vector<ManualExample> all = AllExamples();
  for (const std::string page : {"commands.txt", "index.html", "pitfalls.html", "errors.html"}) {
    const auto count = std::count_if(all.begin(), all.end(), [&page](const ManualExample& e) {
      return e.where.starts_with(page);
    });
    EXPECT_GT(count, 3) << page;
  }
}

std::string Name(const testing::TestParamInfo<ManualExample>& info) {
  return "Example" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Manual, ManualExamplesTest, testing::ValuesIn(AllExamples()), Name);

}  // namespace manualexamplestest
}  // namespace
