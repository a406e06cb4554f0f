/*
 * Checks that a file is replaced in one step: pieces gather in a temporary file beside the target,
 * and Commit puts them in its place. A writer that goes out of scope uncommitted must leave the
 * folder as it was. The other half covers DelLeft, which clears temporary files by their marked
 * name but has to spare those still locked. Tests count folder entries to notice strays, and
 * TakeLock plays the other program that holds a file.
 */
#include "platform/ReplacingFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

using platform::FolderItem;
using platform::ReplacingFile;
using testsupport::ReadFile;
using testsupport::TempDir;

// Counts names directly in the folder, without going into subfolders. Names with a leading dot
// count too, so a forgotten temporary file shows up.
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
  // Appended pieces must not reach the target before Commit.
  EXPECT_EQ(ReadFile(path), "old contents");
  ASSERT_TRUE(file.Commit());
  EXPECT_EQ(ReadFile(path), "new pieces");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
  // A committed writer takes no more pieces.
  EXPECT_FALSE(file.Append("late"));
}

TEST(ReplacingFile, WithoutCommitTheOldFileStaysAndNothingIsLeftBeside) {
  TempDir dir;
  const auto path = dir.Write("pack.bin", "old contents");
  {
    // The inner scope ends the writer before the folder is looked at; its destructor has to remove
    // the temporary file.
    ReplacingFile file{FolderItem(path)};
    EXPECT_TRUE(file.Append("half"));
  }
  EXPECT_EQ(ReadFile(path), "old contents");
  EXPECT_EQ(EntriesIn(dir.Path()), 1);
}

// A writer that could not start refuses each later call instead of crashing, so callers may check
// only Commit. With a missing parent folder the reason is the system's text, the same that
// FolderItem::Write returns.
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
  // Each name misses the pattern in one way or more: no mark, no leading dot, five characters at
  // the end instead of six, no file name before the mark, a trailing "~", or a "-" among the last
  // six.
  const std::vector<std::string> players = {
      "s1.sav.Ab3dE9",       "s1.sav.velkor-tmp-Ab3dE9",  ".s1.sav.velkor-tmp-Ab3dE",
      ".velkor-tmp-Ab3dE9", ".s1.sav.velkor-tmp-Ab3dE9~", ".s1.sav.velkor-tmp-Ab-dE9"};
  for (const std::string& name : left) dir.Write(name, "half");
  for (const std::string& name : players) dir.Write(name, "mine");
  // These two names do fit the pattern, with six letters at the end; only being a folder or a link
  // keeps them.
  std::filesystem::create_directory(dir.Path() / ".s2.sav.velkor-tmp-Folder");
  std::filesystem::create_symlink(dir.Path() / "s1.sav.Ab3dE9",
                                  dir.Path() / ".s3.sav.velkor-tmp-Linked");
  const auto target = dir.Write("s4.sav", "old");
  ReplacingFile writing{FolderItem(target)};
  ASSERT_TRUE(writing.Append("new"));
  // Taken while the write is open, so its temporary file is counted: 2 left, 6 of the player's,
  // the folder, the link, the target and that file make 12, and 10 must remain.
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

// A lock of the kind `how` on the open file, taken in this process or, for the POSIX record
// lock (which belongs to a process), in a child that holds it until the returned descriptor
// closes. -1 when it could not be taken.
enum class Lock { Flock, Record, DescriptionRecord, OpenOnly };

// `whole` has start and length zero, which for fcntl means the entire file. The flock and
// description locks belong to the open file, so they last until its descriptors are closed and
// `fd` itself serves as the holder.
int TakeLock(int fd, Lock how) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  switch (how) {
    case Lock::Flock: return flock(fd, LOCK_EX | LOCK_NB) == 0 ? fd : -1;
    case Lock::DescriptionRecord: return fcntl(fd, F_OFD_SETLK, &whole) == 0 ? fd : -1;
    case Lock::OpenOnly: return fd;
    case Lock::Record: break;
  }
  // `ready` carries the child's result to the parent; `release` keeps the child waiting, and its
  // lock held, until the parent closes the write end.
  int ready[2], release[2];
  if (pipe(ready) != 0 || pipe(release) != 0) return -1;
  // A process never conflicts with its own record locks, so DelLeft could not notice one taken
  // here. If fork fails, the parent's read below meets the end of the pipe and the result is -1.
  if (fork() == 0) {
    close(ready[0]);
    // The child must drop its own copy of the write end, or its read would never see the pipe
    // close.
    close(release[1]);
    char byte = fcntl(fd, F_SETLK, &whole) == 0 ? 1 : 0;
    (void)!write(ready[1], &byte, 1);
    (void)!read(release[0], &byte, 1);  // until the parent closes its end
    _exit(0);
  }
  close(ready[1]);
  close(release[0]);
  char taken = 0;
  const bool ok = read(ready[0], &taken, 1) == 1 && taken == 1;
  close(ready[0]);
  // Lets a child that got no lock run to its end.
  if (!ok) close(release[1]);
  return ok ? release[1] : -1;
}

// Another running program's lock on a marked file keeps it, whatever its kind; a file only
// held open cannot be told from a left one and goes, as the README says.
TEST(ReplacingFile, DelLeftKeepsAFileThatAnyRunningProgramLocks) {
  const struct {
    const char* name;
    Lock how;
    bool stays;
  } cases[] = {
      {".s1.sav.velkor-tmp-flock1", Lock::Flock, true},
      {".s2.sav.velkor-tmp-posix1", Lock::Record, true},
      {".s3.sav.velkor-tmp-ofdlk1", Lock::DescriptionRecord, true},
      {".s4.sav.velkor-tmp-opened", Lock::OpenOnly, false},
  };
  TempDir dir;
  std::vector<int> held;
  for (const auto& c : cases) {
    // A write lock through fcntl needs a descriptor open for writing.
    const int fd = open(dir.Write(c.name, "half").c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0) << c.name;
    const int holder = TakeLock(fd, c.how);
    ASSERT_GE(holder, 0) << c.name;
    held.push_back(fd);
    // Only the record lock has a holder of its own; adding `fd` twice would close it twice.
    if (holder != fd) held.push_back(holder);
  }
  ReplacingFile::DelLeft(FolderItem(dir.Path()));
  for (const auto& c : cases) {
    EXPECT_EQ(std::filesystem::exists(dir.Path() / c.name), c.stays) << c.name;
  }
  for (const int fd : held) close(fd);
  // Waits until no child is left. The forked child also inherited the descriptor with the flock
  // lock, so both that lock and its own are surely gone only once it has exited.
  while (wait(nullptr) > 0) {
  }
  // Once let go, each is a left one.
  ReplacingFile::DelLeft(FolderItem(dir.Path()));
  EXPECT_EQ(EntriesIn(dir.Path()), 0);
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
  // Directory order is unspecified, so the temporary file may come first or second.
  const std::string temp = names[0] == "s1.sav" ? names[1] : names[0];
  EXPECT_TRUE(temp.starts_with(".s1.sav.velkor-tmp-")) << temp;
  // The six characters after the mark are what DelLeft looks for; a change of length here would
  // leave files it no longer recognises.
  EXPECT_EQ(temp.size(), std::string(".s1.sav.velkor-tmp-").size() + 6) << temp;
}

}  // namespace
