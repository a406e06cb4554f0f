// What lets two copies of a game tell each other's writes of one file from their own: a file
// held open keeps its number from every later file, and a folder's lock makes their writes
// take turns.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/FilePin.h"
#include "platform/FolderLock.h"
#include "support/TempDir.h"

namespace {
namespace filepintest {

using testsupport::TempDir;

uint64_t Number(const std::filesystem::path& file) {
  struct stat st {};
  return stat(file.c_str(), &st) == 0 ? uint64_t(st.st_ino) : 0;
}

// A file replaced again and again, as two copies replace Vlkr.ini: the system would give a
// later file the number of one that went, and with the same size and time (within one tick of
// the file clock) its stamp would be the same. Held, the one that went keeps its number.
TEST(FilePinTest, NoLaterFileTakesTheNumberOfTheFileHeld) {
  TempDir dir;
  const std::filesystem::path file = dir.Write("Vlkr.ini", "ab");
  platform::FilePin pin;
  const platform::FolderItem::Stamp held = pin.Hold(platform::FolderItem(file));
  EXPECT_EQ(held, platform::FolderItem(file).StampNow());
  const uint64_t number = Number(file);
  for (int round = 0; round < 50; ++round) {
    std::filesystem::remove(file);
    dir.Write("Vlkr.ini", "ab");
    ASSERT_NE(Number(file), number) << "round " << round;
  }
  EXPECT_NE(pin.Hold(platform::FolderItem(file)), held);
  EXPECT_EQ(pin.Hold(platform::FolderItem(dir.Path() / "none")), platform::FolderItem::Stamp{});
}

TEST(FolderLockTest, TwoHoldersTakeTurns) {
  TempDir dir;
  const platform::FolderItem folder(dir.Path());
  {
    const platform::FolderLock first(folder, std::chrono::milliseconds(0));
    EXPECT_TRUE(first.Held());
    const platform::FolderLock second(folder, std::chrono::milliseconds(0));
    EXPECT_FALSE(second.Held()) << "while the first holds it";
  }
  const platform::FolderLock after(folder, std::chrono::milliseconds(0));
  EXPECT_TRUE(after.Held()) << "once the first let go";
  const platform::FolderLock none(platform::FolderItem(dir.Path() / "none"),
                                  std::chrono::milliseconds(0));
  EXPECT_FALSE(none.Held());
}

}  // namespace filepintest
}  // namespace
