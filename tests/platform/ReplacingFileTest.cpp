#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace {

using platform::FolderItem;
using platform::ReplacingFile;
using testsupport::ReadFile;
using testsupport::TempDir;

int EntriesIn(const std::filesystem::path& folder) {
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

TEST(ReplacingFile, PiecesTakeThePlaceOfTheOldContentsOnCommit) {
  TempDir dir;
  const auto path = dir.Write("pack.bin", "old contents");
  ReplacingFile file{FolderItem(path)};
  ASSERT_TRUE(file.Ok());
  EXPECT_TRUE(file.Append("new "));
  EXPECT_TRUE(file.Append(""));
  EXPECT_TRUE(file.Append("pieces"));
  EXPECT_EQ(ReadFile(path), "old contents");
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadFile(path), "new pieces");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
  EXPECT_FALSE(file.Append("late"));
}

TEST(ReplacingFile, WithoutCommitTheOldFileStaysAndNothingIsLeftBeside) {
  TempDir dir;
  const auto path = dir.Write("pack.bin", "old contents");
  {
    ReplacingFile file{FolderItem(path)};
    EXPECT_TRUE(file.Append("half"));
  }
  EXPECT_EQ(ReadFile(path), "old contents");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

TEST(ReplacingFile, AFolderOrNoItemCannotBeReplaced) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() / "sub");
  for (const FolderItem& target : {FolderItem(dir.Path() / "sub"), FolderItem()}) {
    ReplacingFile file(target);
    EXPECT_FALSE(file.Ok());
    EXPECT_FALSE(file.Append("x"));
    EXPECT_FALSE(file.Commit());
  }
  ReplacingFile missingFolder{FolderItem(dir.Path() / "none" / "pack.bin")};
  EXPECT_FALSE(missingFolder.Commit());
}

}  // namespace
