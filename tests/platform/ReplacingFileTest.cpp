#include "platform/ReplacingFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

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
  EXPECT_EQ(missingFolder.Error(), "No such file or directory");
  EXPECT_EQ(FolderItem(dir.Path() / "none" / "pack.bin").Write("x"), "No such file or directory");
}

// The temporary files of killed writes go; a write under way and the player's files of
// similar names stay.
TEST(ReplacingFile, DelLeftRemovesOnlyWhatEndedWritesLeft) {
  TempDir dir;
  const std::vector<std::string> left = {".s1.sav.velkor-tmp-Ab3dE9", ".Vlkr.ini.velkor-tmp-000000"};
  const std::vector<std::string> players = {
      "s1.sav.Ab3dE9",       "s1.sav.velkor-tmp-Ab3dE9",  ".s1.sav.velkor-tmp-Ab3dE",
      ".velkor-tmp-Ab3dE9", ".s1.sav.velkor-tmp-Ab3dE9~", ".s1.sav.velkor-tmp-Ab-dE9"};
  for (const std::string& name : left) dir.Write(name, "half");
  for (const std::string& name : players) dir.Write(name, "mine");
  std::filesystem::create_directory(dir.Path() / ".s2.sav.velkor-tmp-Folder");
  std::filesystem::create_symlink(dir.Path() / "s1.sav.Ab3dE9",
                                  dir.Path() / ".s3.sav.velkor-tmp-Linked");
  const auto target = dir.Write("s4.sav", "old");
  ReplacingFile writing{FolderItem(target)};
  ASSERT_TRUE(writing.Append("new"));
  const int before = EntriesIn(dir.Path());

  ReplacingFile::DelLeft(FolderItem(dir.Path()));
  for (const std::string& name : left) EXPECT_FALSE(std::filesystem::exists(dir.Path() / name)) << name;
  for (const std::string& name : players) EXPECT_EQ(ReadFile(dir.Path() / name), "mine") << name;
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / ".s2.sav.velkor-tmp-Folder"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / ".s3.sav.velkor-tmp-Linked"));
  EXPECT_EQ(EntriesIn(dir.Path()), before - int(left.size()));  // the write's own file stays
  ASSERT_TRUE(writing.Commit());
  EXPECT_EQ(ReadFile(target), "new");
}

TEST(ReplacingFile, TheTemporaryNameIsMarkedAsTheProgramsOwn) {
  TempDir dir;
  const auto target = dir.Write("s1.sav", "old");
  ReplacingFile writing{FolderItem(target)};
  ASSERT_TRUE(writing.Ok());
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    names.push_back(entry.path().filename().string());
  }
  ASSERT_EQ(names.size(), 2u);
  const std::string temp = names[0] == "s1.sav" ? names[1] : names[0];
  EXPECT_TRUE(temp.starts_with(".s1.sav.velkor-tmp-")) << temp;
  EXPECT_EQ(temp.size(), std::string(".s1.sav.velkor-tmp-").size() + 6) << temp;
}

}  // namespace
