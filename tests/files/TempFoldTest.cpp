#include "files/TempFold.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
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
