// How Vlkr.ini is written: its bytes, a write cut short, and the spacing of the read flags'
// writes after a long one.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "files/PackagedIniFixture.h"
#include "files/VlkrIni.h"
#include "vm/ReadShape.h"

namespace {

class VlkrIniWriteTest : public testsupport::PackagedIniFixture {
 protected:
  void SetUp() override {
    PackagedIniFixture::SetUp();
    vm.Ini.Load();
  }

  std::string File() const { return testsupport::ReadFile(root.Path() / "Vlkr.ini"); }

  // Globals enough for a values block of some kilobytes, each of its own value.
  void ManyGlobals(int count) {
    for (int i = 0; i < count; ++i) {
      vm.gV.vInt.at(size_t(vm.gV.vIndex("%!g" + std::to_string(i), true))) = i;
    }
    vm.Ini.gVar.clear();  // as an assignment encodes the globals again
  }
};

// The little-endian bytes of `value`, `width` of them.
std::string Little(uint64_t value, size_t width) {
  std::string bytes;
  for (size_t k = 0; k < width; ++k) bytes += char(value >> (8 * k) & 0xFF);
  return bytes;
}

// The whole file, byte for byte: the header, the lengths, the preferences, the read flags,
// the global variables, the flags' shape and the tail, each as the run holds it.
TEST_F(VlkrIniWriteTest, TheFileIsEachOfItsPartsInTurn) {
  ManyGlobals(3);
  vm.gV.vStr.at(size_t(vm.gV.vIndex("$!name", true))) = "太郎";
  vm.Ini.gVar.clear();
  vm.Read.SetBit(4);
  ASSERT_EQ(vm.Ini.Save(), "");
  std::string globals;
  ASSERT_EQ(vm.gV.SaveEncode(globals), "");
  const std::string& pref = vm.Ini.Pref;
  const std::string flags = vm.Read.GetXor("ID", "Title");
  const std::string shape = ReadShape::Of(vm.SNA.sMain()).Encode();
  const std::string lengths = Little(pref.size(), 2) + Little(flags.size(), 4) +
                              Little(globals.size(), 4) + Little(shape.size(), 4) + Little(0, 2);
  EXPECT_EQ(File(), ram.GLBL->FileHeader("Gsav", 290) + lengths + pref + flags + globals +
                        shape + "EOF!");
}

// The disk takes only part of the new file (here a bound on the size of any file the process
// writes): the old file stays whole, no temporary file is left, the loss is reported, and the
// run still holds everything, which the next write that succeeds puts in the file.
TEST_F(VlkrIniWriteTest, AWriteCutShortKeepsTheOldFileAndLosesNothing) {
  ASSERT_EQ(vm.Ini.Save(), "");
  const std::string old = File();
  ManyGlobals(2000);
  vm.Read.SetBit(7);
  rlimit bound{}, before{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  bound.rlim_cur = old.size() + 1000;
  bound.rlim_max = before.rlim_max;
  const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &bound), 0);
  const std::string error = vm.Ini.Save();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, signalBefore);
  EXPECT_NE(error, "");
  EXPECT_EQ(File(), old);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.Path()),
                          std::filesystem::directory_iterator()),
            1);
  ASSERT_EQ(vm.Ini.Save(), "");
  VirtualMachine next;
  Globals::CPU = &next;
  next.SNA.sMain() = vm.SNA.sMain();
  next.Ini.Load();
  EXPECT_EQ(next.gV.vInt.size(), 2000u);
  EXPECT_EQ(next.gV.vInt.at(size_t(next.gV.vIndex("%!g1999", false))), 1999);
  EXPECT_TRUE(next.Read.GetBit(7));
  Globals::CPU = &vm;
}

// A packaged game offers its read flags at every yield after a line it had not read: a
// short last write lets them through at once; after a long and recent one they wait, also
// through the yields that follow, until another write or until the spacing has passed.
TEST_F(VlkrIniWriteTest, ReadFlagsWaitWhileTheLastWriteWasLongAndRecent) {
  using Clock = WriteSpacing::Clock;
  using std::chrono::seconds;
  ASSERT_EQ(vm.Ini.Save(), "");
  const auto flagOnDisk = [this](int32_t line) {
    VirtualMachine reader;
    reader.SNA.sMain() = vm.SNA.sMain();
    Globals::CPU = &reader;
    reader.Ini.Load();
    Globals::CPU = &vm;
    return reader.Read.GetBit(line);
  };
  vm.Read.SetBit(1);
  vm.Ini.SaveRead(true);
  EXPECT_TRUE(flagOnDisk(1)) << "after a short write";
  const Clock::time_point now = Clock::now();
  vm.Ini.Spacing().Wrote(now - seconds(2), now);
  vm.Read.SetBit(2);
  vm.Ini.SaveRead(true);
  vm.Ini.SaveRead(false);
  EXPECT_FALSE(flagOnDisk(2)) << "right after a long write";
  vm.Ini.Spacing().Wrote(now - seconds(40), now - seconds(38));
  vm.Ini.SaveRead(false);
  EXPECT_TRUE(flagOnDisk(2)) << "at the next yield once the spacing has passed";
  vm.Ini.Spacing().Wrote(now - seconds(2), now);
  vm.Read.SetBit(3);
  vm.Ini.SaveRead(true);
  ASSERT_EQ(vm.Ini.Save(), "");
  EXPECT_TRUE(flagOnDisk(3)) << "at any other write";
}

}  // namespace
