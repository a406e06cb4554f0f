/*
 * Checks the text report that the virtual machine's Profile() returns, line by line and down to
 * the exact characters. Each test sets machine and game state directly, without running a
 * scenario, then reads the report through Lines(), which cuts it into 17 entries that the tests
 * address by fixed index. One test compares the whole report; the others vary a few inputs and
 * look only at the lines these affect. A line added to or removed from the report therefore shifts
 * the indices used throughout.
 */
#include "vm/VirtualMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "lib/StringLib.h"
#include "vm/ScenarioArith.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace virtualmachineprofiletest {

constexpr uint16_t kNop = 0x1002;
constexpr std::string_view kPast = "　└Past: ";

class VirtualMachineProfileTest : public testsupport::GameFixture {
 protected:
  // The profile's lines without their line ends; every line, the last included, has one.
  std::vector<std::string> Lines() {
    const std::string text = vm.Profile();
    std::vector<std::string> lines;
    for (std::string_view line : StringLib::SplitFields(text, '\n')) lines.emplace_back(line);
    // The report ends with a line end, so the split leaves one empty field at the back, which is
    // dropped before counting.
    EXPECT_EQ(lines.back(), "") << "the last line ends with a line end";
    lines.pop_back();
    EXPECT_EQ(lines.size(), 17u);
    // The count check above does not stop the test, so the size is forced to 17 to keep indices up
    // to 16 in range for the callers.
    lines.resize(17);
    return lines;
  }

  // A bank of `count` two-byte records with the file's start and two anchors.
  void LoadBank(int32_t count) {
    asmb::Program p;
    p.Anchor("main.txt@");
    for (int32_t i = 0; i < count; ++i) {
      // With the anchor at the start this gives three, but only if count is above 9; a smaller
      // bank would lack the later ones.
      if (i == 3) p.Anchor("main.txt@start");
      if (i == 9) p.Anchor("main.txt@end");
      p.Rec(kNop);
    }
    p.Into(vm.SNA.sMain());
  }
};

TEST_F(VirtualMachineProfileTest, ProfileOfASmallBank) {
  LoadBank(20);
  vm.SNA.CurPtr.Anc = "main.txt@start";
  vm.tLine = 16;
  vm.ySec = 1234567;
  ram.SAVE->sPtr = 255;
  ram.VMAC->RndMax = 100;
  vm.SNA.ClkJmpTo = "other.txt@here";
  vm.SNA.ClkJmpEnabled = true;
  std::vector<std::string> lines = Lines();
  EXPECT_TRUE(lines[3].starts_with(kPast)) << lines[3];
  // This line depends on the running clock, so only its label is checked and a fixed text takes
  // its place in the full comparison.
  lines[3] = "(past)";
  const std::vector<std::string> want = {
      "【Virtual Machine】",
      "□Microseconds",
      "　├Real: 1,234,567",
      "(past)",
      "□Random",
      "　└Range(&Rnd = int;): 100",
      "□Scenario Manager",
      "　□Active Scenario",
      "　　├File : main.txt",
      "　　︱└Incl. 3 Ancor(s)",
      "　　└Ancor: start",
      "　□File Info.",
      "　　├Ptr   : 00000020 (00000010)",  // record 16 of two-byte records
      "　　├sPtr  : 000000FF",
      "　　└Length: 00000028 (0.04Kバイト)",  // 40 bytes
      "　□ClickJmp",
      "　　└File: other.txt@here (Active)",
  };
  EXPECT_EQ(lines, want);
}

TEST_F(VirtualMachineProfileTest, PastCountsFromTheTimerMark) {
  // The milliseconds after the label, their thousands separators dropped.
  const auto past = [this] {
    const std::string line = Lines()[3];
    EXPECT_TRUE(line.starts_with(kPast)) << line;
    // substr throws when its start lies past the end, so the start is capped for a line shorter
    // than the label.
    std::string digits = line.substr(std::min(line.size(), kPast.size()));
    std::erase(digits, ',');
    return StringLib::ValInt(digits);
  };
  vm.ySec = VirtualMachine::TimerNow();
  EXPECT_GE(past(), 0);
  EXPECT_LT(past(), 1000);
  vm.ySec = ScenarioArith::Sub(VirtualMachine::TimerNow(), 5000);
  EXPECT_GE(past(), 5000);
  // The upper bound leaves the test just under a second to get from setting the mark to reading
  // the report.
  EXPECT_LT(past(), 6000);
}

TEST_F(VirtualMachineProfileTest, TimerMarkGroupsThousands) {
  struct Case { int32_t ySec; std::string line; };
  // INT32_MIN is the edge here: its magnitude does not fit in an int32_t, so the sign cannot
  // simply be stripped in that type.
  const Case cases[] = {
      {0, "　├Real: 0"},
      {999, "　├Real: 999"},
      {1000, "　├Real: 1,000"},
      {-1234567, "　├Real: -1,234,567"},
      {INT32_MAX, "　├Real: 2,147,483,647"},
      {INT32_MIN, "　├Real: -2,147,483,648"},
  };
  for (const Case& c : cases) {
    vm.ySec = c.ySec;
    EXPECT_EQ(Lines()[2], c.line);
  }
}

TEST_F(VirtualMachineProfileTest, PositionsAndClickJumps) {
  struct Case { std::string anc, clk; bool active; std::string file, anchor, click; };
  const Case cases[] = {
      {"main.txt", "", false, "　　├File : main.txt", "　　└Ancor: ", "　　└File: "},
      {"", "", true, "　　├File : ", "　　└Ancor: ", "　　└File:  (Active)"},
      {"a/b.txt@x@y", "t@u", false, "　　├File : a/b.txt", "　　└Ancor: x", "　　└File: t@u"},
      {"@only", "t", true, "　　├File : ", "　　└Ancor: only", "　　└File: t (Active)"},
  };
  for (const Case& c : cases) {
    vm.SNA.CurPtr.Anc = c.anc;
    vm.SNA.ClkJmpTo = c.clk;
    vm.SNA.ClkJmpEnabled = c.active;
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines[8], c.file);
    EXPECT_EQ(lines[10], c.anchor);
    EXPECT_EQ(lines[16], c.click);
  }
}

TEST_F(VirtualMachineProfileTest, BytecodeSizesAndPointers) {
  struct Case { size_t bytes; int32_t tLine, sPtr; std::string ptr, sptr, length; };
  // Sizes are divided by 1024 and rounded to two places, so 1023 bytes read as 1.00. A tLine
  // outside the bank, such as 1000 or -1, gives offset 0 while the index itself is still shown in
  // hexadecimal.
  const Case cases[] = {
      {0, 0, 0, "00000000 (00000000)", "00000000", "00000000 (0.00Kバイト)"},
      {1536, 0, -1, "00000000 (00000000)", "FFFFFFFF", "00000600 (1.50Kバイト)"},
      {128, 1000, 16, "00000000 (000003E8)", "00000010", "00000080 (0.13Kバイト)"},  // 0.125
      {1023, -1, INT32_MAX, "00000000 (FFFFFFFF)", "7FFFFFFF", "000003FF (1.00Kバイト)"},
  };
  for (const Case& c : cases) {
    asmb::Program p;
    // The opcode takes two bytes and the padding the rest; without the guard, 0 - 2 would wrap to
    // a huge unsigned length.
    if (c.bytes > 0) p.Rec(kNop, std::string(c.bytes - 2, '\0'));
    p.Into(vm.SNA.sMain());
    vm.tLine = c.tLine;
    ram.SAVE->sPtr = c.sPtr;
    const std::vector<std::string> lines = Lines();
    EXPECT_EQ(lines[9], "　　︱└Incl. 0 Ancor(s)");
    EXPECT_EQ(lines[12], "　　├Ptr   : " + c.ptr);
    EXPECT_EQ(lines[13], "　　├sPtr  : " + c.sptr);
    EXPECT_EQ(lines[14], "　　└Length: " + c.length);
  }
}

TEST_F(VirtualMachineProfileTest, RandomRangeIsAPlainInteger) {
  struct Case { int32_t range; std::string line; };
  // Unlike the timer lines, this one has no thousands separators.
  const Case cases[] = {{12345, "　└Range(&Rnd = int;): 12345"},
                        {-5, "　└Range(&Rnd = int;): -5"}};
  for (const Case& c : cases) {
    ram.VMAC->RndMax = c.range;
    EXPECT_EQ(Lines()[5], c.line);
  }
}

}  // namespace virtualmachineprofiletest
}  // namespace
