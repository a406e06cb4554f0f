/*
 * Checks which texts OpenTxt reads in each run mode and which error code it leaves behind. A test
 * writes its files first and calls Start afterwards, because Init decides the mode from what the
 * root holds at that moment; Open then plants a stale code and asks for one text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "files/FileMgr.h"
#include "lib/FileLib.h"
#include "support/ArcLayout.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderItem;
using std::string_literals::operator""s;

class FileMgrOpenTxt : public testing::Test {
 protected:
  // Runs the manager in the mode the root's contents decide.
  void Start() { ASSERT_EQ(files.Init(FolderItem(dir.Path())), ""); }
  std::optional<TextFile> Open(const std::string& name) {
    FileLib::LastErrorCode = 99;  // a stale code must not survive the call
    return files.OpenTxt(name);
  }

  testsupport::TempDir dir;
  FileMgr files;
};

TEST_F(FileMgrOpenTxt, DevelopmentModeReadsTheDataFolder) {
  dir.Write("data/setting.txt", "VlkrUTF8\n# comment\nタイトル.\n  続き ;\n");
  dir.Write("data/scn/一.txt", "VlkrUTF8\nA\n");
  Start();
  ASSERT_FALSE(files.IsVKD);

  const std::optional<TextFile> setting = Open("setting.txt");
  ASSERT_TRUE(setting.has_value());
  EXPECT_EQ(FileLib::LastErrorCode, 0);
  const std::string end(TextFile::kSettingEnd);
  EXPECT_EQ(setting->Line, (std::vector<std::string>{"タイトル続き", end}));
  EXPECT_EQ(setting->Lino, (std::vector<int32_t>{2, -1}));
  EXPECT_TRUE(setting->IsSetting);

  const std::optional<TextFile> scenario = Open("scn/一.txt");
  ASSERT_TRUE(scenario.has_value());
  EXPECT_EQ(scenario->Path, "scn/一.txt");
  EXPECT_EQ(scenario->Parent, "scn/");
  EXPECT_EQ(scenario->Line, std::vector<std::string>{"A"});
}

TEST_F(FileMgrOpenTxt, FailuresLeaveTheirCodes) {
  dir.Write("data/plain", "not a folder");
  dir.Write("data/lower.txt", "vlkrUTF8\nA\n");
  dir.Write("data/tag.txt", "VlkrUTF9\nA\n");
  dir.Write("outside.txt", "VlkrUTF8\nA\n");
  Start();
  // outside.txt exists and is well formed, yet a name that climbs out of the data folder is
  // reported as missing, code 2. Code 1 marks a path that runs through a plain file.
  const std::pair<std::string, int32_t> cases[] = {
      {"missing.txt", 2}, {"plain/a.txt", 1}, {"../outside.txt", 2},
      {"lower.txt", TextFile::kNotScenario}, {"tag.txt", TextFile::kUnknownEncoding},
  };
  for (const auto& [name, code] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Open(name).has_value());
    EXPECT_EQ(FileLib::LastErrorCode, code);
  }
}

TEST_F(FileMgrOpenTxt, PackagedGamesHaveNoScenarioTexts) {
  // A data folder left beside a packaged game is not read.
  dir.Write("data/setting.txt", "VlkrUTF8\nA\n");
  // Empty contents are enough, since Init goes by the file's presence.
  dir.Write("src.vkd", "");
  dir.Write("arc.vkd", testsupport::ArcBytes({}, ""));
  Start();
  ASSERT_TRUE(files.IsVKD);
  EXPECT_FALSE(Open("setting.txt").has_value());
  EXPECT_EQ(FileLib::LastErrorCode, 1);
}

}  // namespace
