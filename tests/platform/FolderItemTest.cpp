/*
 * Checks the file and folder handle against real files in a temporary folder that each test makes
 * for itself. A handle is only a path: it may name nothing at all, something missing, a file or a
 * folder, and the tests pin down what each operation answers in those cases. Failures come back as
 * false, an empty handle or a size of 0. Results are checked through the handle and, where
 * contents or leftovers matter, by reading the disk directly.
 */
#include "platform/FolderItem.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderItem;
using testsupport::ReadFile;
using testsupport::TempDir;

TEST(FolderItem, NoneIsNothingAndHasNoChildren) {
  const FolderItem none;
  EXPECT_FALSE(none);
  EXPECT_FALSE(none.Exists());
  EXPECT_FALSE(none.IsFolder());
  EXPECT_FALSE(none.Locked());
  EXPECT_FALSE(none.CreateFolder());
  EXPECT_FALSE(none.Delete());
  EXPECT_FALSE(none.WriteAll("x"));
  // The old text shows that a failed read empties the output instead of leaving what was there.
  std::string out = "stale";
  EXPECT_FALSE(none.ReadAt(0, 4, out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(none.Child("a"));
  EXPECT_FALSE(none.Parent());
}

TEST(FolderItem, ChildrenPathsAndParents) {
  TempDir dir;
  dir.Write("data/file.txt", "12345");
  const FolderItem folder(dir.Path() / "data");
  const FolderItem file = folder.Child("file.txt");
  const FolderItem missing = folder.Child("missing.txt");

  EXPECT_TRUE(folder.IsFolder());
  EXPECT_TRUE(file.Exists());
  EXPECT_FALSE(file.IsFolder());
  EXPECT_EQ(file.Name(), "file.txt");
  // A handle converts to true once it names a path, whether or not anything is there; Exists asks
  // the disk.
  EXPECT_TRUE(missing);
  EXPECT_FALSE(missing.Exists());
  EXPECT_FALSE(file.Child("x")) << "a file has no children";
  EXPECT_FALSE(missing.Child("x"));

  const std::string root = fs::absolute(dir.Path()).string();
  // A folder's absolute path ends in a slash and a file's does not. Dots and a slash already given
  // are tidied away, so different spellings of one place compare equal.
  EXPECT_EQ(folder.AbsolutePath(), root + "/data/");
  EXPECT_EQ(FolderItem(dir.Path() / "data/").AbsolutePath(), root + "/data/");
  EXPECT_EQ(file.AbsolutePath(), root + "/data/file.txt");
  EXPECT_EQ(FolderItem(dir.Path() / "data/../data/./file.txt").AbsolutePath(),
            root + "/data/file.txt");

  EXPECT_EQ(file.Parent().AbsolutePath(), root + "/data/");
  // The trailing slash must not count as a level of its own, or the parent of data/ would be data
  // again.
  EXPECT_EQ(FolderItem(dir.Path() / "data/").Parent().AbsolutePath(), root + "/");

  EXPECT_EQ(file.Size(), 5);
  EXPECT_EQ(missing.Size(), 0);
}

// The answer comes from the permission bits, not from trying to write, because root could write to
// all of these files.
TEST(FolderItem, LockedMeansNoWritePermissionBitEvenForRoot) {
  TempDir dir;
  const FolderItem file(dir.Write("f.txt", "x"));
  // One write bit of any class is enough to unlock: 0464 gives it to the group alone, and 0200
  // counts although nobody may read the file.
  const std::vector<std::pair<mode_t, bool>> cases = {
      {0444, true}, {0400, true}, {0000, true}, {0644, false}, {0200, false}, {0464, false}};
  for (const auto& [mode, locked] : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << mode);
    ASSERT_EQ(chmod(file.Path().c_str(), mode), 0);
    EXPECT_EQ(file.Locked(), locked);
  }
  EXPECT_FALSE(FolderItem(dir.Path() / "missing").Locked());
}

TEST(FolderItem, CreateFolderAndDelete) {
  TempDir dir;
  const FolderItem sub(dir.Path() / "sub");
  EXPECT_TRUE(sub.CreateFolder());
  EXPECT_TRUE(sub.IsFolder());
  EXPECT_FALSE(sub.CreateFolder()) << "it exists already";
  // Only the last folder of a path is made; a missing parent makes the call fail.
  EXPECT_FALSE(FolderItem(dir.Path() / "no/sub").CreateFolder());

  const FolderItem file = sub.Child("f");
  ASSERT_TRUE(file.WriteAll("x"));
  EXPECT_TRUE(file.Delete());
  EXPECT_FALSE(file.Exists());
  EXPECT_FALSE(file.Delete()) << "nothing left to delete";
  EXPECT_TRUE(sub.Delete());
  EXPECT_FALSE(sub.Exists());
}

TEST(FolderItem, ReadAtReadsFromOffsetsAndFewerAtTheEnd) {
  TempDir dir;
  // The length is given because the text holds a zero byte, which would otherwise end it after
  // abc.
  const FolderItem file(dir.Write("f.bin", std::string("abc\0efgh", 8)));
  struct Case {
    uint64_t offset;
    size_t count;
    std::string expected;
  };
  // Offsets count bytes from 0 in a file of 8. From 5 only three bytes are left, so a request for
  // 100 gives fgh. Reading at the end or beyond it succeeds with nothing, unlike a missing file,
  // which fails.
  const std::vector<Case> cases = {
      {0, 3, "abc"},
      {2, 3, std::string("c\0e", 3)},
      {5, 100, "fgh"},
      {0, 0, ""},
      {8, 4, ""},
      {100, 4, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset << "+" << c.count);
    std::string out = "stale";
    EXPECT_TRUE(file.ReadAt(c.offset, c.count, out));
    EXPECT_EQ(out, c.expected);
  }
  std::string out = "stale";
  EXPECT_FALSE(FolderItem(dir.Path() / "missing").ReadAt(0, 4, out));
  EXPECT_EQ(out, "");
  EXPECT_FALSE(FolderItem(dir.Path()).ReadAt(0, 4, out)) << "a folder is not read as a file";
}

TEST(FolderItem, WriteAllReplacesTheWholeFileAndLeavesNothingBeside) {
  TempDir dir;
  const FolderItem file(dir.Path() / "save.dat");
  ASSERT_TRUE(file.WriteAll("a long first version"));
  EXPECT_EQ(ReadFile(file.Path()), "a long first version");
  // 5 bytes over 20: writing in place without cutting the file would leave 15 old bytes behind.
  ASSERT_TRUE(file.WriteAll(std::string("sh\0rt", 5)));
  EXPECT_EQ(ReadFile(file.Path()), std::string("sh\0rt", 5)) << "no tail of the old contents";
  ASSERT_TRUE(file.WriteAll(""));
  EXPECT_EQ(file.Size(), 0);

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  // After three writes the folder holds the one file, so no temporary file stays behind.
  EXPECT_EQ(names, std::vector<std::string>{"save.dat"});
}

TEST(FolderItem, WriteAllFailsWithoutTouchingAnything) {
  TempDir dir;
  // Root may write anywhere, so a folder that does not exist stands in for an unwritable one.
  const FolderItem orphan(dir.Path() / "missing/save.dat");
  EXPECT_FALSE(orphan.WriteAll("x"));
  EXPECT_FALSE(orphan.Exists());
  // A failed write must not make the missing folder on its way.
  EXPECT_FALSE(FolderItem(dir.Path() / "missing").Exists());

  // Without root, a read-only folder refuses the temporary file and the old file stays whole.
  if (geteuid() != 0) {
    // The old file has to be written before the folder loses its write permission.
    const FolderItem kept(dir.Write("readonly/save.dat", "old"));
    ASSERT_EQ(chmod((dir.Path() / "readonly").c_str(), 0555), 0);
    EXPECT_FALSE(kept.WriteAll("new"));
    EXPECT_EQ(ReadFile(kept.Path()), "old");
  }

  dir.Write("folder/inside", "keep");
  EXPECT_FALSE(FolderItem(dir.Path() / "folder").WriteAll("x")) << "a folder is not a file";
  EXPECT_EQ(ReadFile(dir.Path() / "folder/inside"), "keep");
}

}  // namespace
