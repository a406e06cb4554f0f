/*
 * Checks that the development manager builds its parts in a fixed order and reports the first one
 * that cannot be made, and that its helpers for copying banks, creating variables and wording
 * errors give exact results. Failures are provoked through a replaced nothrow operator new that
 * counts down a shared number: a test sets it, calls InitDevMode and puts it back to 0 at once.
 * The variable tests work on the machine of GameFixture and read the outcome from its local and
 * global stores, while one test without that fixture covers the case where no machine runs.
 */
#include "compiler/DevelopMgr.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "app/Globals.h"
#include "compiler/IntlCompile.h"
#include "support/GameFixture.h"
#include "vm/ScenBank.h"
#include "vm/VirtualMachine.h"

// The parts of the development mode are made with the allocation that answers nothing
// instead of throwing. Replacing it in this test program lets a test make the n-th such
// allocation fail; at 0 it never fails.
namespace {
// Its own names, apart from the other files of a unity build.
namespace developmgrtest {
int nothrowFailAt = 0;
}  // namespace developmgrtest
}  // namespace

// A replacement must stand at global scope and serves the whole test program, which is why the
// counter has to be 0 outside the tests that set it.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // With 3 the count goes 3 to 2, 2 to 1, then 1 to 0, and that third call fails. At 0 the first
  // condition stops the countdown, so exactly one allocation fails for each setting.
  if (developmgrtest::nothrowFailAt > 0 && --developmgrtest::nothrowFailAt == 0) return nullptr;
  try {
    // Going through the ordinary operator new keeps the memory fit for the ordinary operator
    // delete. Its exception must be caught here, since leaving a noexcept function would end the
    // program.
    return ::operator new(size);
  } catch (...) {
    return nullptr;
  }
}

namespace {
namespace developmgrtest {

// The constructor makes nothing; the parts exist only after InitDevMode.
TEST(DevelopMgrTest, APackagedGameKeepsEveryPartEmpty) {
  const DevelopMgr dev;
  EXPECT_EQ(dev.Mes, nullptr);
  EXPECT_EQ(dev.pIDE, nullptr);
  EXPECT_EQ(dev.pVKD, nullptr);
  EXPECT_EQ(dev.Cpl, nullptr);
  EXPECT_EQ(dev.Ext, nullptr);
}

TEST(DevelopMgrTest, DevelopmentModeMakesEveryPartWithItsDefaults) {
  DevelopMgr dev;
  ASSERT_EQ(dev.InitDevMode(), "");
  ASSERT_NE(dev.pIDE, nullptr);
  EXPECT_EQ(dev.pIDE->TabValue, 0);
  EXPECT_EQ(dev.pIDE->x, -1);
  EXPECT_EQ(dev.pIDE->y, -1);
  ASSERT_NE(dev.pVKD, nullptr);
  EXPECT_TRUE(dev.pVKD->Logged);
  EXPECT_FALSE(dev.pVKD->JpegOmit);
  EXPECT_NE(dev.Mes, nullptr);
  ASSERT_NE(dev.Ext, nullptr);
  for (const std::string* ext :
       {&dev.Ext->BGM, &dev.Ext->Img, &dev.Ext->SND, &dev.Ext->Txt, &dev.Ext->Vic}) {
    EXPECT_EQ(*ext, "");
  }
  ASSERT_NE(dev.Cpl, nullptr);
  EXPECT_NE(dev.Cpl->LxCmd, nullptr);
  EXPECT_NE(dev.Cpl->LxIfVar, nullptr);
  EXPECT_NE(dev.Cpl->PsAlias, nullptr);
  EXPECT_NE(dev.Cpl->CgCmd, nullptr);
  // Each compile job makes its own generator.
  EXPECT_EQ(dev.Cpl->xGen, nullptr);
}

TEST(DevelopMgrTest, APartThatCannotBeMadeStopsStartUpWithItsText) {
  struct Case {
    int failing;  // the n-th part made
    std::string text;
  };
  // The numbers pin the order of creation: the compiler object is fourth, the file extensions
  // fifth, and the compiler's own four parts follow as 6 to 9. A part added or moved in
  // InitDevMode, or another nothrow allocation among them, shifts the numbers after it.
  const Case cases[] = {
      {1, "クラス初期化失敗(Dev.Init:IDEPrefs)"},   {2, "クラス初期化失敗(Dev.Init:VKDPrefs)"},
      {3, "クラス初期化失敗(Dev.Init:ErrMes)"},     {4, "クラス初期化失敗(Dev.Init:Compiler)"},
      {5, "クラス初期化失敗(Dev.Init:FileExtention)"}, {6, "クラス初期化失敗(Dev.Init:LexerCmd)"},
      {7, "クラス初期化失敗(Dev.Init:LexerIfVar)"}, {8, "クラス初期化失敗(Dev.Init:ParserAlias)"},
      {9, "クラス初期化失敗(Dev.Init:CodeClass)"},
  };
  for (const Case& c : cases) {
    // Each case needs a fresh manager, so that no part made in an earlier round is still in place.
    DevelopMgr dev;
    nothrowFailAt = c.failing;
    const std::string result = dev.InitDevMode();
    // Reset before the check, so that a count not used up cannot make some later allocation fail.
    nothrowFailAt = 0;
    EXPECT_EQ(result, c.text) << c.failing;
  }
}

TEST(DevelopMgrTest, TheThirdPartFailingLeavesTheFirstTwoInPlace) {
  DevelopMgr dev;
  nothrowFailAt = 3;
  const std::string result = dev.InitDevMode();
  nothrowFailAt = 0;
  EXPECT_EQ(result, "クラス初期化失敗(Dev.Init:ErrMes)");
  EXPECT_NE(dev.pIDE, nullptr);
  EXPECT_NE(dev.pVKD, nullptr);
  EXPECT_EQ(dev.Mes, nullptr);
  EXPECT_EQ(dev.Cpl, nullptr);
  EXPECT_EQ(dev.Ext, nullptr);
}

TEST(DevelopMgrTest, SeenCopyCopiesCodeAndIndexAndSetsTheAnchorBlock) {
  ScenBank src;
  src.Dat = MemoryBlock::FromBytes("\x02\x10\x01\x41");
  // Two offsets of four bytes each, 0 and 2, split the code into two records of two bytes. The
  // explicit length 8 is needed because the bytes contain zeros, at which a plain literal would
  // end.
  src.Idx = MemoryBlock::FromBytes(std::string("\0\0\0\0\2\0\0\0", 8));
  ScenBank dst;
  DevelopMgr::SeenCopy(dst, src, "anchors");
  EXPECT_EQ(dst.Dat.Bytes(), src.Dat.Bytes());
  EXPECT_EQ(dst.Idx.Bytes(), src.Idx.Bytes());
  EXPECT_EQ(dst.AncBlock, "anchors");
  // A copy, not a share: changing the source leaves the copy as it was.
  src.Dat.SetUInt8(0, 0xFF);
  EXPECT_EQ(dst.Dat.UInt8Value(0), 0x02);
}

TEST(DevelopMgrTest, SeenCopyOfABankWithoutCodeLeavesNoCode) {
  ScenBank dst;
  // The target starts with old contents, so the test shows that an empty source clears them
  // instead of leaving them.
  dst.Dat = MemoryBlock::FromBytes("old");
  dst.Idx = MemoryBlock::FromBytes(std::string(4, '\0'));
  DevelopMgr::SeenCopy(dst, ScenBank(), "");
  EXPECT_FALSE(dst.Dat);
  EXPECT_FALSE(dst.Idx);
}

class DevelopMgrVariantTest : public testsupport::GameFixture {
 protected:
  DevelopMgr dev;
};

TEST_F(DevelopMgrVariantTest, VariablesAreMadeInTheRunningMachineInTheOrderNamed) {
  struct Case {
    bool global;
    std::string token;
    int32_t index;
  };
  // The cases share one machine, so their order matters. Indexes count separately for each store
  // and each type: %b gets 1, the repeated %a finds 0 again, and $a starts at 0 beside it. The
  // flag, not the "!" in the token, chooses the store.
  const Case cases[] = {
      {false, "%a", 0}, {false, "%b", 1}, {true, "%!a", 0}, {false, "%a", 0},
      {false, "$a", 0}, {true, "$!t", 0}, {true, "%!b", 1}, {false, "%!a", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(dev.CplAppendVariant(c.global, c.token), c.index) << c.token;
  // A local name written with "!" is a third local integer, not the global one.
  EXPECT_EQ(vm.cV.IntKeys(), (std::vector<std::string>{"a", "b", "!a"}));
  // Keys drop the sigil, so an integer and a text variable may both be called "a"; the "!" stays
  // part of the key.
  EXPECT_EQ(vm.cV.StrKeys(), (std::vector<std::string>{"a"}));
  EXPECT_EQ(vm.gV.IntKeys(), (std::vector<std::string>{"!a", "!b"}));
  EXPECT_EQ(vm.gV.StrKeys(), (std::vector<std::string>{"!t"}));
}

TEST_F(DevelopMgrVariantTest, ARefusedNameLeavesItsTextInTheStore) {
  EXPECT_EQ(dev.CplAppendVariant(false, "%a+b"), -1);
  EXPECT_EQ(vm.cV.Err, "%a+b には変数名に使えない文字が含まれてます");
  std::string error;
  // Append hands the store's text to the caller through its last argument, where CplAppendVariant
  // leaves it only in the store's Err.
  EXPECT_EQ(dev.Append(true, "%!x(", true, error), -1);
  EXPECT_EQ(error, "%!x( には変数名に使えない文字が含まれてます");
  // A refused name adds no key, so the indexes of later variables do not shift.
  EXPECT_TRUE(vm.cV.IntKeys().empty());
  EXPECT_TRUE(vm.gV.IntKeys().empty());
}

TEST(DevelopMgrNoMachineTest, WithoutARunningMachineNoVariableIsMade) {
  // A precondition: a machine left registered by another test would make the expected failure
  // below meaningless.
  ASSERT_EQ(Globals::CPU, nullptr);
  DevelopMgr dev;
  std::string error;
  EXPECT_EQ(dev.Append(false, "%a", true, error), -1);
  EXPECT_EQ(error, "クラス初期化失敗(Globals.CPU)");
}

TEST(DevelopMgrMessagesTest, AnErrorEntryNamesTheLineShowsTheSourceAndEndsWithABlankLine) {
  EXPECT_EQ(IntlCompile::CompileErrorLine(12, "%a = (1", "数式の括弧の数が合いません"),
            "[12行目] 数式の括弧の数が合いません\n%a = (1\n\n");
  // The line number is printed as given, so 0 stays 0 and is not turned into a count from 1.
  EXPECT_EQ(IntlCompile::CompileErrorLine(0, "x", "m"), "[0行目] m\nx\n\n");
  EXPECT_EQ(IntlCompile::FileNotOpen("sub/a.txt"), "シナリオ sub/a.txt が開けません");
}

}  // namespace developmgrtest
}  // namespace
