// The fuzz programs' own temporary folders: a program stopped by a signal or a failing input
// runs no exit handlers and leaves its folder, which the next fuzz program to start removes.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "PrivateTemporaryFolder.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "x";
}

// Holds the lock of a folder's lock file as its running program does. A lock taken through
// another opening of the same file, in this process or another, is refused while it is held.
class HeldLock {
 public:
  explicit HeldLock(const fs::path& file)
      : fd_(open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600)) {}
  ~HeldLock() {
    if (fd_ >= 0) close(fd_);
  }
  bool Held() const { return fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0; }

 private:
  int fd_;
};

bool SomeoneHolds(const fs::path& lock) {
  const int fd = open(lock.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  close(fd);
  return held;
}

// The folder that UsePrivateTemporaryFolder made, with TMPDIR as it was before it.
std::optional<fs::path> UsePrivateFolderBelow(const fs::path& shared) {
  const char* was = getenv("TMPDIR");
  const std::string before = was ? was : "";
  setenv("TMPDIR", shared.c_str(), 1);
  const std::string error = fuzz::UsePrivateTemporaryFolder();
  const char* made = getenv("TMPDIR");
  const fs::path folder = made ? made : "";
  if (was) {
    setenv("TMPDIR", before.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
  EXPECT_EQ(error, "");
  if (!error.empty()) return std::nullopt;
  return folder;
}

// A start removes, with everything in it, the folder of a fuzz program whose lock nobody holds
// (the games' folders of temporary copies that it made inside included); the folder of one
// still running, and a game's own folder, stay. Its own folder is marked so in turn.
TEST(PrivateTemporaryFolderTest, AStartRemovesTheFoldersThatEndedFuzzProgramsLeft) {
  testsupport::TempDir shared;
  const fs::path ended = shared.Path() / "velkor-fuzz-tmp-Ended0";
  Touch(ended / "lock");
  Touch(ended / "velkor-fuzz-Ab12Cd" / "package" / "data" / "setting.txt");
  Touch(ended / "velkor-x1Y2z3" / "00001.ogg");
  Touch(ended / "velkor-x1Y2z3" / "lock");
  const fs::path running = shared.Path() / "velkor-fuzz-tmp-Runs01";
  Touch(running / "velkor-fuzz-Ef34Gh" / "fuzz.sav");
  const HeldLock alive(running / "lock");
  ASSERT_TRUE(alive.Held());
  const fs::path game = shared.Path() / "velkor-Game01";
  Touch(game / "lock");
  Touch(game / "00002.ogg");
  const fs::path other = shared.Path() / "velkor-fuzz-tmp-notmine";  // not six letters
  Touch(other / "lock");

  const std::optional<fs::path> made = UsePrivateFolderBelow(shared.Path());
  ASSERT_TRUE(made);

  EXPECT_FALSE(fs::exists(ended));
  EXPECT_TRUE(fs::exists(running / "velkor-fuzz-Ef34Gh" / "fuzz.sav"));
  EXPECT_TRUE(fs::exists(game / "00002.ogg"));  // the games' start judges these
  EXPECT_TRUE(fs::exists(other / "lock"));
  EXPECT_EQ(made->parent_path(), shared.Path());
  EXPECT_TRUE(made->filename().string().starts_with("velkor-fuzz-tmp-")) << *made;
  EXPECT_TRUE(fs::is_directory(*made));
  EXPECT_TRUE(SomeoneHolds(*made / "lock"));
}

}  // namespace
