#include "files/TempFold.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>

#include "lib/FileLib.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderItem;
using testsupport::ReadFile;
using testsupport::TempDir;

mode_t Mode(const FolderItem& item) {
  struct stat st{};
  EXPECT_EQ(stat(item.Path().c_str(), &st), 0) << item.Path();
  return st.st_mode & 07777;
}

// Hands out the given numbers in order, then keeps repeating the last one.
TempFold::Draw Numbers(std::vector<uint32_t> numbers) {
  auto queue = std::make_shared<std::deque<uint32_t>>(numbers.begin(), numbers.end());
  return [queue]() {
    const uint32_t next = queue->front();
    if (queue->size() > 1) queue->pop_front();
    return next;
  };
}

class TempFoldTest : public testing::Test {
 protected:
  // The private folders in the parent.
  std::vector<fs::path> Folders() const {
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.Path())) {
      if (entry.path().filename().string().starts_with(TempFold::kFolderPrefix)) {
        folders.push_back(entry.path());
      }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
  }

  TempDir dir;
  const FolderItem parent{dir.Path()};
};

TEST_F(TempFoldTest, NamesAreFiveDigitsAPointAndTheExtension) {
  TempFold temp(parent);
  struct Case {
    std::string ext, pattern;
  };
  const std::vector<Case> cases = {{"png", R"(\d{5}\.png)"}, {"", R"(\d{5}\.)"},
                                   {"tar", R"(\d{5}\.tar)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ext);
    FileLib::LastErrorCode = 99;
    const FolderItem item = temp.NewItem(c.ext);
    ASSERT_TRUE(item);
    EXPECT_EQ(FileLib::LastErrorCode, 0);
    EXPECT_TRUE(std::regex_match(item.Name(), std::regex(c.pattern))) << item.Name();
    EXPECT_EQ(item.Parent().AbsolutePath(), temp.Folder().AbsolutePath());
  }
  TempFold chosen(parent, Numbers({7, 65535 + 42}));
  EXPECT_EQ(chosen.NewItem("wav").Name(), "00007.wav");
  EXPECT_EQ(chosen.NewItem("wav").Name(), "00042.wav");  // numbers wrap below 65535
}

TEST_F(TempFoldTest, FilesLiveInAPrivateFolderAndAreCreatedForTheirCaller) {
  TempFold temp(parent);
  EXPECT_FALSE(temp.Folder());  // nothing made before it is needed
  const FolderItem item = temp.NewItem("png");
  ASSERT_TRUE(item);
  EXPECT_EQ(temp.Folder().Parent().AbsolutePath(), parent.AbsolutePath());
  EXPECT_EQ(Mode(temp.Folder()), 0700u);
  EXPECT_EQ(Mode(item), 0600u);
  EXPECT_EQ(item.Size(), 0);
  // A second keeper gets a folder of its own.
  TempFold other(parent);
  ASSERT_TRUE(other.NewItem("png"));
  EXPECT_NE(other.Folder().AbsolutePath(), temp.Folder().AbsolutePath());
}

TEST_F(TempFoldTest, ANewNameIsNeitherListedNorAnExistingFile) {
  TempFold temp(parent, Numbers({7, 7, 3, 5}));
  const FolderItem first = temp.NewItem("png");
  ASSERT_EQ(first.Name(), "00007.png");
  const TempFold::Lease lease = temp.Apd(first);
  first.Delete();  // listed but gone: its name is still not handed out again
  const fs::path foreign = temp.Folder().Path() / "00003.png";
  dir.Write(fs::relative(foreign, dir.Path()), "foreign");
  EXPECT_EQ(temp.NewItem("png").Name(), "00005.png");
  EXPECT_EQ(ReadFile(foreign), "foreign");
}

TEST_F(TempFoldTest, NewItemGivesUpWithItsCodes) {
  TempFold taken(parent, Numbers({9}));
  ASSERT_TRUE(taken.NewItem("png"));
  FileLib::LastErrorCode = 0;
  EXPECT_FALSE(taken.NewItem("png"));  // every draw names the same existing file
  EXPECT_EQ(FileLib::LastErrorCode, 3211);
  EXPECT_FALSE(taken.NewItem("x/../../escape"));  // an extension may not name a folder
  EXPECT_EQ(FileLib::LastErrorCode, 3211);
  EXPECT_FALSE(fs::exists(dir.Path() / "escape"));

  const std::vector<FolderItem> noFolders = {FolderItem(), FolderItem(dir.Path() / "missing"),
                                             FolderItem(dir.Write("plain", "x"))};
  for (const FolderItem& where : noFolders) {
    SCOPED_TRACE(where.Path());
    TempFold temp(where);
    EXPECT_FALSE(temp.NewItem("png"));
    EXPECT_EQ(FileLib::LastErrorCode, 3201);
  }
}

TEST_F(TempFoldTest, DelDeletesWhatNobodyUsesAndKeepsTheRest) {
  TempFold temp(parent);
  EXPECT_TRUE(temp.Del());  // an empty list
  const FolderItem released = temp.NewItem("wav");
  const FolderItem playing = temp.NewItem("mpg");
  const FolderItem vanished = temp.NewItem("ogg");
  temp.Apd(released);  // the lease is dropped at once
  TempFold::Lease lease = temp.Apd(playing);
  const TempFold::Lease held = temp.Apd(vanished);
  vanished.Delete();
  EXPECT_EQ(temp.Count(), 3u);

  EXPECT_FALSE(temp.Del());
  EXPECT_FALSE(released.Exists());
  EXPECT_TRUE(playing.Exists());
  EXPECT_EQ(temp.Count(), 1u);  // the vanished one is dropped even while held

  lease.reset();
  EXPECT_TRUE(temp.Del());
  EXPECT_FALSE(playing.Exists());
  EXPECT_EQ(temp.Count(), 0u);
}

TEST_F(TempFoldTest, DelAllGivesUpOnAFileInUse) {
  TempFold temp(parent);
  const FolderItem item = temp.NewItem("wav");
  TempFold::Lease lease = temp.Apd(item);
  EXPECT_FALSE(temp.DelAll(3));
  EXPECT_TRUE(item.Exists());
  lease.reset();
  EXPECT_TRUE(temp.DelAll(1));
  EXPECT_FALSE(item.Exists());
}

TEST_F(TempFoldTest, DestructionRemovesTheFolderWithEverythingInIt) {
  fs::path folder;
  FolderItem held;
  TempFold::Lease lease;
  {
    TempFold temp(parent);
    temp.Apd(temp.NewItem("wav"));
    held = temp.NewItem("mpg");
    lease = temp.Apd(held);
    ASSERT_TRUE(temp.NewItem("png"));  // made but never listed, as after a failed copy
    folder = temp.Folder().Path();
  }
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST_F(TempFoldTest, ANewKeeperRemovesTheFoldersOfEndedProgramsOnly) {
  TempFold running(parent);
  const FolderItem playing = running.NewItem("wav");
  ASSERT_TRUE(playing);
  // A program killed while it plays a sound: its keeper never ends.
  EXPECT_EXIT(
      {
        TempFold killed(parent);
        killed.Apd(killed.NewItem("ogg"));
        std::raise(SIGKILL);
      },
      testing::KilledBySignal(SIGKILL), "");
  std::vector<fs::path> left = Folders();
  std::erase(left, running.Folder().Path());
  ASSERT_EQ(left.size(), 1u);
  ASSERT_FALSE(fs::is_empty(left[0]));  // the copy of the sound it played

  // What is not a private folder of an ended program: one without a lock file (its program
  // may be making it), a link to an ended one, a file, and names of other patterns.
  const fs::path outside = dir.Write("outside/00001.wav", "keep").parent_path();
  dir.Write("outside/lock", "");
  fs::create_directory_symlink(outside, dir.Path() / "velkor-Link01");
  dir.Write("velkor-NoLck1/00002.wav", "keep");
  dir.Write("velkor-File01", "keep");
  dir.Write("velkor-longer1/lock", "");
  dir.Write("velkor-ab12/lock", "");
  const std::vector<fs::path> kept = {dir.Path() / "velkor-File01", dir.Path() / "velkor-Link01",
                                      dir.Path() / "velkor-NoLck1", dir.Path() / "velkor-ab12",
                                      dir.Path() / "velkor-longer1"};

  TempFold next(parent);
  EXPECT_FALSE(fs::exists(left[0]));
  EXPECT_TRUE(playing.Exists());
  for (const fs::path& path : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(path))) << path;
  EXPECT_EQ(ReadFile(outside / "00001.wav"), "keep");
  EXPECT_TRUE(fs::exists(outside / "lock"));
  EXPECT_EQ(ReadFile(dir.Path() / "velkor-NoLck1/00002.wav"), "keep");
}

TEST_F(TempFoldTest, FillWritesOnlyTheFileNewItemMade) {
  TempFold temp(parent);
  const FolderItem item = temp.NewItem("ogg");
  ASSERT_TRUE(item);
  std::string big(300000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7 % 251);
  EXPECT_TRUE(TempFold::Fill(item, big));
  EXPECT_EQ(ReadFile(item.Path()), big);
  EXPECT_TRUE(TempFold::Fill(item, "short"));  // a second fill replaces the bytes
  EXPECT_EQ(ReadFile(item.Path()), "short");
  EXPECT_EQ(Mode(item), 0600u);
  // Nothing beside it but the folder's lock: the bytes went straight into the file.
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(temp.Folder().Path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{item.Name(), std::string(TempFold::kLockName)}));
  // Never a file it did not make, nor through a link planted in its place.
  const FolderItem missing = temp.Folder().Child("00000.wav");
  EXPECT_FALSE(TempFold::Fill(missing, "x"));
  EXPECT_FALSE(missing.Exists());
  const fs::path target = dir.Write("target.txt", "keep");
  fs::remove(item.Path());
  fs::create_symlink(target, item.Path());
  EXPECT_FALSE(TempFold::Fill(item, "overwritten"));
  EXPECT_EQ(ReadFile(target), "keep");
}

}  // namespace

namespace {

// A folder nobody may make anything in, the superuser neither: the kernel's process folder.
const FolderItem kUnwritable{fs::path("/proc")};

}  // namespace

TEST_F(TempFoldTest, AParentThatCannotBeWrittenGivesWayToTheNextThatCan) {
  TempDir other;
  TempFold temp(kUnwritable);
  temp.FallBackTo({FolderItem(dir.Path() / "missing"), FolderItem(other.Path())});
  testing::internal::CaptureStderr();
  const FolderItem item = temp.NewItem("wav");
  const std::string told = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(item);
  EXPECT_EQ(temp.Folder().Parent().AbsolutePath(), FolderItem(other.Path()).AbsolutePath());
  EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
  EXPECT_NE(told.find("/proc"), std::string::npos) << told;
  EXPECT_NE(told.find(other.Path().string()), std::string::npos) << told;

  TempFold nowhere(kUnwritable);
  nowhere.FallBackTo({FolderItem(dir.Path() / "missing")});
  EXPECT_FALSE(nowhere.NewItem("wav"));
  EXPECT_EQ(FileLib::LastErrorCode, 3201);
}

TEST_F(TempFoldTest, ACopyThatDoesNotFitMovesTheKeeperOnAndLeavesNothingAtTheEnd) {
  TempDir other;
  FolderItem first, second;
  {
    TempFold temp(parent);
    temp.FallBackTo({FolderItem(other.Path())});
    first = temp.NewItem("ogg");
    ASSERT_TRUE(first);
    const TempFold::Lease playing = temp.Apd(first);  // it stays where it is
    testing::internal::CaptureStderr();
    ASSERT_TRUE(temp.Retreat(ENOSPC));
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(dir.Path().string()), std::string::npos) << told;
    EXPECT_NE(told.find(other.Path().string()), std::string::npos) << told;
    EXPECT_NE(told.find(std::strerror(ENOSPC)), std::string::npos) << told;
    second = temp.NewItem("ogg");
    ASSERT_TRUE(second);
    EXPECT_EQ(second.Parent().Parent().AbsolutePath(), FolderItem(other.Path()).AbsolutePath());
    EXPECT_TRUE(first.Exists());
    EXPECT_FALSE(temp.Retreat(ENOSPC));  // no further folder to turn to
  }
  EXPECT_TRUE(Folders().empty());
  EXPECT_FALSE(first.Exists());
  EXPECT_FALSE(second.Exists());
  EXPECT_FALSE(second.Parent().Exists());
}

// The folders that TMPDIR, TMP, TEMP and TEMPDIR name are tried in that order: a first one
// that is missing or a plain file gives way to the next folder, with one line naming both,
// never to /tmp in silence.
TEST_F(TempFoldTest, TheTemporaryFolderVariablesGiveWayInTheirOrder) {
  const std::string missing = (dir.Path() / "missing").string();
  const std::string file = dir.Write("plain", "x").string();
  const std::string tmp = (dir.Path() / "tmp").string(), temp = (dir.Path() / "temp").string(),
                    tempdir = (dir.Path() / "tempdir").string();
  for (const std::string& folder : {tmp, temp, tempdir}) fs::create_directory(folder);
  const char* const names[] = {"TMPDIR", "TMP", "TEMP", "TEMPDIR"};
  const struct {
    const char* name;
    std::vector<std::string> values;  // of TMPDIR, TMP, TEMP, TEMPDIR; "" unset
    std::string asked, used, reason;
  } cases[] = {
      {"TMPDIR missing", {missing, tmp, temp, tempdir}, missing, tmp, std::strerror(ENOENT)},
      {"TMPDIR a file", {file, tmp, temp, tempdir}, file, tmp, std::strerror(ENOTDIR)},
      {"TMPDIR and TMP missing", {missing, missing, temp, tempdir}, missing, temp,
       std::strerror(ENOENT)},
      {"TMPDIR a file, TEMPDIR alone", {file, "", "", tempdir}, file, tempdir,
       std::strerror(ENOTDIR)},
      {"TMP missing, TMPDIR unset", {"", missing, temp, ""}, missing, temp, std::strerror(ENOENT)},
  };
  std::vector<std::string> saved;
  for (const char* name : names) saved.emplace_back(std::getenv(name) ? std::getenv(name) : "\1");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (size_t i = 0; i < std::size(names); ++i) {
      if (c.values[i].empty()) {
        unsetenv(names[i]);
      } else {
        setenv(names[i], c.values[i].c_str(), 1);
      }
    }
    const FolderItem asked = FileLib::GetTmpFolder();
    EXPECT_EQ(asked.Path().string(), c.asked);
    TempFold keeper(asked);
    keeper.FallBackTo(FileLib::OtherTmpFolders(asked));
    testing::internal::CaptureStderr();
    const FolderItem item = keeper.NewItem("wav");
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(item);
    EXPECT_EQ(keeper.Folder().Parent().AbsolutePath(), FolderItem(c.used).AbsolutePath());
    EXPECT_EQ(told, "velkor: the temporary folder " + c.asked + " cannot be written (" +
                        c.reason + "); " + c.used + " is used\n");
  }
  for (size_t i = 0; i < std::size(names); ++i) {
    if (saved[i] == "\1") {
      unsetenv(names[i]);
    } else {
      setenv(names[i], saved[i].c_str(), 1);
    }
  }
}

namespace {

// What a child process told on the standard error stream, and how it ended.
struct ChildRun {
  int status = -1;  // its exit status, or -1 when it did not exit
  std::string told;
};

// The exit status of a child that could not make the conditions it was to test.
constexpr int kCannotSetUp = 77;

// Runs `body` in a child process, so that what it changes of the process (its mount namespace,
// its user) goes with it; its exit status is what `body` returns.
ChildRun RunInChild(const std::function<int()>& body) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    dup2(pipeEnds[1], STDERR_FILENO);
    _exit(body());
  }
  close(pipeEnds[1]);
  ChildRun run;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    run.told.append(buffer, size_t(n));
  }
  close(pipeEnds[0]);
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  return run;
}

// Makes the file as NewItem does, except in `refusing`, where every file is refused with
// ENOSPC, as a file system with no free inode or a full quota refuses it.
TempFold::Create RefusingIn(const FolderItem& refusing) {
  return [refusing](const FolderItem& item) {
    if (item.Parent().Parent().AbsolutePath() == refusing.AbsolutePath()) return ENOSPC;
    const int fd = open(item.Path().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    close(fd);
    return 0;
  };
}

std::string GaveWay(const std::string& from, int error, const std::string& to) {
  return "velkor: the temporary folder " + from + " cannot be written (" + std::strerror(error) +
         "); " + to + " is used\n";
}

std::string NoneLeft(const std::string& last, int error) {
  return "velkor: the temporary folder " + last + " cannot be written (" + std::strerror(error) +
         "); no other is left\n";
}

}  // namespace

// A folder whose private folder is made but takes no file (no inode left, a full quota) gives
// way to the next as a full one does; when none is left, one line says so, once.
TEST_F(TempFoldTest, AFolderThatTakesNoNewFileGivesWayToTheNext) {
  TempDir other;
  TempFold temp(parent);
  temp.CreateWith(RefusingIn(parent));
  temp.FallBackTo({FolderItem(other.Path())});
  testing::internal::CaptureStderr();
  const FolderItem item = temp.NewItem("wav");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            GaveWay(dir.Path().string(), ENOSPC, other.Path().string()));
  ASSERT_TRUE(item);
  EXPECT_EQ(item.Parent().Parent().AbsolutePath(), FolderItem(other.Path()).AbsolutePath());
  EXPECT_EQ(FileLib::LastErrorCode, 0);

  // The line names the last folder tried, with its own reason.
  const std::string missing = (dir.Path() / "missing").string();
  for (const auto& [others, last, error] :
       {std::tuple(std::vector<FolderItem>{}, dir.Path().string(), ENOSPC),
        std::tuple(std::vector<FolderItem>{FolderItem(missing)}, missing, ENOENT)}) {
    SCOPED_TRACE(last);
    TempFold nowhere(parent);
    nowhere.CreateWith(RefusingIn(parent));
    nowhere.FallBackTo(others);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(nowhere.NewItem("wav"));
    EXPECT_EQ(FileLib::LastErrorCode, 3211);
    EXPECT_FALSE(nowhere.NewItem("ogg"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), NoneLeft(last, error));
  }
}

// The same on a real file system out of inodes: a tmpfs with room for the private folder alone,
// or for it and its lock file. Mounting needs the right to, which a test machine may not give.
TEST_F(TempFoldTest, ATmpfsWithoutFreeInodesGivesWayToTheNext) {
  TempDir other;
  const fs::path full = dir.Path() / "full";
  fs::create_directory(full);
  for (const int inodes : {2, 3}) {  // the tmpfs's root takes one
    SCOPED_TRACE(inodes);
    const ChildRun run = RunInChild([&] {
      const std::string options = "size=1m,nr_inodes=" + std::to_string(inodes);
      if (unshare(CLONE_NEWNS) != 0 ||
          mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("tmpfs", full.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        return kCannotSetUp;
      }
      TempFold temp{FolderItem(full)};
      temp.FallBackTo({FolderItem(other.Path())});
      const FolderItem item = temp.NewItem("wav");
      const FolderItem used = item.Parent().Parent();
      return item && used.AbsolutePath() == FolderItem(other.Path()).AbsolutePath() ? 0 : 1;
    });
    if (run.status == kCannotSetUp) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(run.status, 0) << run.told;
    EXPECT_EQ(run.told, GaveWay(full.string(), ENOSPC, other.Path().string()));
  }
}

// What the system report names: the folder a copy goes to. One that takes the private folder
// and its lock but no copy gives way, as it would under the first copy; its trial copy is
// gone again and the file error code is the caller's.
TEST_F(TempFoldTest, TheFolderInUseIsOneThatTakesACopy) {
  TempDir other;
  for (const bool refusing : {false, true}) {
    SCOPED_TRACE(refusing ? "the first folder takes no file" : "the first folder takes files");
    TempFold temp(parent);
    if (refusing) temp.CreateWith(RefusingIn(parent));
    temp.FallBackTo({FolderItem(other.Path())});
    FileLib::LastErrorCode = 42;
    testing::internal::CaptureStderr();
    const FolderItem used = temp.PlaceTrialCopy();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              refusing ? GaveWay(dir.Path().string(), ENOSPC, other.Path().string()) : "");
    EXPECT_EQ(used.AbsolutePath(), FolderItem(refusing ? other.Path() : dir.Path()).AbsolutePath());
    EXPECT_EQ(FileLib::LastErrorCode, 42);
    ASSERT_TRUE(temp.Folder());
    std::vector<std::string> held;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp.Folder().Path())) {
      held.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(held, std::vector<std::string>{std::string(TempFold::kLockName)});
  }
}

// The same on real file systems: a tmpfs with inodes for the private folder and its lock
// alone, and one whose room a file already fills (an empty lock takes none).
TEST_F(TempFoldTest, AFullTmpfsIsNotTheFolderInUse) {
  TempDir other;
  const fs::path full = dir.Path() / "full";
  fs::create_directory(full);
  struct Case {
    std::string options;
    size_t filler;  // bytes of a file written there first
  };
  for (const Case& c : {Case{"size=1m,nr_inodes=3", 0}, Case{"size=4k,nr_inodes=16", 4096}}) {
    SCOPED_TRACE(c.options);
    const ChildRun run = RunInChild([&] {
      if (unshare(CLONE_NEWNS) != 0 ||
          mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          mount("tmpfs", full.c_str(), "tmpfs", 0, c.options.c_str()) != 0) {
        return kCannotSetUp;
      }
      if (c.filler > 0) {
        const FolderItem filler(full / "filler");
        if (!filler.WriteAll(std::string(c.filler, 'f'))) return kCannotSetUp;
      }
      TempFold temp{FolderItem(full)};
      temp.FallBackTo({FolderItem(other.Path())});
      const FolderItem used = temp.PlaceTrialCopy();
      return used.AbsolutePath() == FolderItem(other.Path()).AbsolutePath() ? 0 : 1;
    });
    if (run.status == kCannotSetUp) GTEST_SKIP() << "no tmpfs can be mounted here";
    EXPECT_EQ(run.status, 0) << run.told;
    EXPECT_EQ(run.told, GaveWay(full.string(), ENOSPC, other.Path().string()));
  }
}

// A folder below one that may not be entered is named with the system's reason. The superuser
// enters every folder, so the test then runs as another user, or is skipped where it cannot.
TEST_F(TempFoldTest, TheLineGivesTheSystemsReason) {
  const fs::path closed = dir.Path() / "closed";
  const fs::path open = dir.Path() / "open";
  fs::create_directory(closed);
  fs::create_directory(open);
  chmod(closed.c_str(), 0);
  chmod(open.c_str(), 0777);
  chmod(dir.Path().c_str(), 0755);
  const ChildRun run = RunInChild([&] {
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
      return kCannotSetUp;
    }
    // Where the build's folder is closed to other users, nothing below it can be reached.
    if (access(open.c_str(), W_OK | X_OK) != 0) return kCannotSetUp;
    TempFold temp{FolderItem(closed / "tmp")};
    temp.FallBackTo({FolderItem(open)});
    return temp.NewItem("wav") ? 0 : 1;
  });
  if (run.status == kCannotSetUp) GTEST_SKIP() << "no other user can reach the test's folder";
  EXPECT_EQ(run.status, 0) << run.told;
  EXPECT_EQ(run.told, GaveWay((closed / "tmp").string(), EACCES, open.string()));
}

namespace {

// The ways another program may hold a lock file: flock, lockf (a POSIX record lock) and an open
// file description's record lock.
bool HoldByFlock(int fd) { return flock(fd, LOCK_EX | LOCK_NB) == 0; }
bool HoldByLockf(int fd) { return lockf(fd, F_TLOCK, 0) == 0; }
bool HoldByOfdLock(int fd) {
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  return fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

}  // namespace

// A start removes only what a keeper made: a folder of the keeper's name that holds anything
// else, that others may enter, or whose lock any program holds in any way, stays whole.
TEST_F(TempFoldTest, ANewKeeperLeavesWhatItDidNotMake) {
  const auto folder = [&](const std::string& name, mode_t mode,
                          const std::vector<std::string>& files) {
    const fs::path path = dir.Path() / name;
    fs::create_directory(path);
    chmod(path.c_str(), mode);
    for (const std::string& file : files) dir.Write(path / file, "mine");
    return path;
  };
  const fs::path left = folder("velkor-Left01", 0700, {"lock", "00001.wav", "00002."});
  const std::vector<fs::path> kept = {
      folder("velkor-backup", 0700, {"lock", "notes.txt"}),
      folder("velkor-Open01", 0755, {"lock", "00001.wav"}),
      folder("velkor-Deep01", 0700, {"lock", "inner/00001.wav"}),
      folder("velkor-Short1", 0700, {"lock", "0001.wav"}),
  };
  const fs::path linked = folder("velkor-Link02", 0700, {"lock"});
  fs::create_symlink(dir.Path() / "velkor-backup" / "notes.txt", linked / "00003.wav");
  const struct {
    const char* name;
    bool (*hold)(int);
  } holders[] = {{"velkor-Flock1", HoldByFlock},
                 {"velkor-Lockf1", HoldByLockf},
                 {"velkor-OfdLk1", HoldByOfdLock}};
  std::vector<int> held;
  for (const auto& holder : holders) {
    const fs::path path = folder(holder.name, 0700, {"lock", "00001.wav"});
    held.push_back(open((path / "lock").c_str(), O_RDWR | O_CLOEXEC));
    ASSERT_TRUE(holder.hold(held.back())) << holder.name;
  }

  TempFold next(parent);
  EXPECT_FALSE(fs::exists(left));
  for (const fs::path& path : kept) {
    EXPECT_TRUE(fs::exists(path / "lock")) << path;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
      if (it->is_regular_file()) { EXPECT_EQ(ReadFile(it->path()), "mine") << it->path(); }
    }
    EXPECT_FALSE(ec) << path;
  }
  EXPECT_EQ(ReadFile(linked / "00003.wav"), "mine");
  for (const auto& holder : holders) {
    EXPECT_EQ(ReadFile(dir.Path() / holder.name / "00001.wav"), "mine") << holder.name;
  }
  for (const int fd : held) close(fd);
}
