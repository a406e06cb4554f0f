// The system check and the system report's formatting.

#include "app/GestaltLib.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The module state as a fresh start leaves it, and the facts a test hands it.
class GestaltLibTest : public testing::Test {
 protected:
  // The module keeps its state in statics, so whatever one test writes would still be there for
  // the next. This puts back the platform's own fact reader, version numbers of 0 and SysNoQT as
  // true.
  void TearDown() override {
    GestaltLib::ReadFacts = platform::ReadSystemFacts;
    GestaltLib::Sysv = GestaltLib::SysMaj = GestaltLib::SysMin = GestaltLib::SysBld = 0;
    GestaltLib::SysNoQT = true;
  }
  // The lambda captures the facts by value. A test that changes its own copy afterwards has to
  // call Use again before the module sees the change.
  void Use(const platform::SystemFacts& facts) {
    GestaltLib::ReadFacts = [facts] { return facts; };
  }
};

TEST_F(GestaltLibTest, VersionTexts) {
  EXPECT_EQ(GestaltLib::fVersShort(0x1049), "10.4.9");
  EXPECT_EQ(GestaltLib::fVersShort(0x1039), "10.3.9");
  // Each of the four bytes is printed in hex without its leading zero: 07, 10, 80 and 00 give
  // 7.10.80.0.
  EXPECT_EQ(GestaltLib::fVersLong(0x07108000), "7.10.80.0");
  EXPECT_EQ(GestaltLib::fVersLong(0x01020304), "1.2.3.4");
}

TEST_F(GestaltLibTest, ProcessorNames) {
  const std::pair<int64_t, std::string> cases[] = {
      {0x101, "PowerPC601"},  {0x108, "PowerPC750"},     {0x10A, "PowerPC604ev"},
      {0x10C, "PowerPC G4"},  {0x110, "PowerPC G4-7450"}, {0x106, "PowerPC603e"},
      {0x107, "PowerPC603ev"}, {0x105, "Unknown"},        {0, "Unknown"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(GestaltLib::fCPUMac(code), name) << code;
}

TEST_F(GestaltLibTest, SystemNamesBySystemVersion) {
  // 0x0922 has to stay the last row, because the checks after the loop read the state it leaves
  // behind.
  const std::pair<int64_t, std::string> cases[] = {
      {0x1039, "X 10.3"}, {0x1049, "X 10.4"}, {0x1028, "X 10.2"},
      {0x1050, "X 10.0/10.1"}, {0x1010, "X 10.0/10.1"}, {0x0922, "8/9"},
  };
  for (const auto& [sysv, name] : cases) {
    platform::SystemFacts facts;
    facts.answers["sysv"] = sysv;
    Use(facts);
    EXPECT_EQ(GestaltLib::InitGestaltLib(), "");
    EXPECT_EQ(GestaltLib::Sysv, sysv);
    EXPECT_EQ(GestaltLib::fMacOS(), name) << sysv;
  }
  // Still the numbers of 0x0922: the high byte 09 is the major version, and the two low hex digits
  // are 2 and 2.
  EXPECT_EQ(GestaltLib::SysMaj, 9);
  EXPECT_EQ(GestaltLib::SysMin, 2);
  EXPECT_EQ(GestaltLib::SysBld, 2);
}

TEST_F(GestaltLibTest, TheStartUpCheck) {
  platform::SystemFacts facts;
  // Built against 0x060400 and running on 0x060402: a runtime newer than the build passes the
  // check.
  facts.media.push_back({"Qt", 0x060400, 0x060402, "6.4.2"});
  facts.systemKnown = true;
  Use(facts);
  EXPECT_EQ(GestaltLib::InitGestaltLib(), "");
  EXPECT_FALSE(GestaltLib::SysNoQT);
  facts.media.push_back({"SDL", 0x020A00, 0x020800, "2.8.0"});  // older than built with
  facts.systemKnown = false;
  Use(facts);
  EXPECT_EQ(GestaltLib::InitGestaltLib(),
            "このコンピュータの情報取得に失敗しました。正しく動作しない可能性があります");
  // The second call overwrites the false left by the first, so each check decides SysNoQT anew.
  EXPECT_TRUE(GestaltLib::SysNoQT);
  // These facts hold no "sysv" answer, which leaves the version at 0, and TargetOS9 is true for 0.
  EXPECT_EQ(GestaltLib::Sysv, 0);
  EXPECT_TRUE(GestaltLib::TargetOS9());
}

TEST_F(GestaltLibTest, TheProgramPart) {
  // The text is compared whole, so a change to a version or an accepted range must be made here
  // too. Sysv is still 0 at this point, which gives the target Linux.
  EXPECT_EQ(GestaltLib::gVlkr(),
            "#### Velkor ####\n"
            "Version: 3.09\n"
            "Save File : 2.80\n"
            "Vlkr.ini : 2.90\n"
            "src.vkd : 3.02 (Accept 2.90-3.02)\n"
            "arc.vkd : 1.63 (Accept 1.63-1.63)\n"
            "Operation Target: Linux\n");
  // Sysv is set directly, without InitGestaltLib: gVlkr reads it on each call. The last digit of
  // 0x1039 does not appear in the name.
  GestaltLib::Sysv = 0x1039;
  EXPECT_NE(GestaltLib::gVlkr().find("Operation Target: MacOS X 10.3\n"), std::string::npos);
}

TEST_F(GestaltLibTest, TheReportLines) {
  platform::SystemFacts facts;
  // The answers are raw: 1250000000 Hz is divided by 1000000 to give 1250.00MHz, and 536870912
  // bytes by 1048576 to give 512.00MB. The key "ram " needs its trailing blank. Here 0x07108000 is
  // written 7.1.0.8000, unlike the form fVersLong gives it.
  facts.answers = {{"sysv", 0x1039}, {"qtim", 0x07108000}, {"cput", 0x108},
                   {"pclk", 1250000000}, {"ram ", 536870912}, {"mach", 406}};
  const std::string report = GestaltLib::GestaltMacProf(facts);
  for (const char* line : {"\n\n#### OS Info ####\nMac OS: 10.3.9\nQuickTime: 7.1.0.8000\n",
                           "\n\n#### Hardware ####\nMachine ID: 406\n",
                           "CPU ID: PowerPC750 (108)\n", "CPU Clock: 1250.00MHz\n",
                           "Physical RAM: 512.00MB\n", "\n\n#### File ####\nRoot:"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line;
  }
  // A clock beyond 32 bits still reads right.
  facts.answers["pclk"] = 3400000000LL;
  // 3400000000 is above 2147483647, so a signed 32-bit variable on the way would turn the clock
  // negative.
  EXPECT_NE(GestaltLib::GestaltMacProf(facts).find("CPU Clock: 3400.00MHz\n"), std::string::npos);
}

TEST_F(GestaltLibTest, UnansweredSelectorsLeaveTheirLinesOut) {
  // Facts made by default hold no answers. The headings are still printed, with nothing between
  // them.
  const std::string report = GestaltLib::GestaltMacProf(platform::SystemFacts());
  EXPECT_NE(report.find("#### OS Info ####\n\n#### Hardware ####\n\n#### File ####\n"),
            std::string::npos);
}

TEST_F(GestaltLibTest, TheLinuxStandInAnswers) {
  // This reads the machine the test runs on, so it checks only that facts are there and agree, not
  // particular values.
  const platform::SystemFacts facts = platform::ReadSystemFacts();
  EXPECT_TRUE(facts.systemKnown);
  ASSERT_FALSE(facts.media.empty());
  EXPECT_LE(facts.media.front().built, facts.media.front().runtime);
  EXPECT_NE(GestaltLib::GestaltMacProf(facts).find("Kernel: Linux "), std::string::npos);
}

}  // namespace
