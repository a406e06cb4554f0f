/*
 * Checks the ez shorthands, where one script line expands into the record sequence of several
 * ordinary commands. The tables give the full sequence for a line, since the order of the records
 * is part of the result. File items are numbered in the order the names are first met within a
 * test, and a failing line leaves the records written up to the failing operand. Separate tests
 * pin down the percentage arithmetic and the behaviour without default extensions.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/CodegenFixture.h"
#include "support/ScenarioAsm.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdeztest {

using namespace asmb;
using namespace testsupport;

class CplCmdEzTest : public CodegenFixture {
 protected:
  // The names checked below with .ogg, .wav and .png get their endings from these defaults.
  void SetUp() override { cg.DeclareExtensions(); }
};

TEST_F(CplCmdEzTest, MenuAndAudioShorthands) {
  // Item numbers run on through the table: se/door becomes item 2 under ezse, and ezsnd finds it
  // again because both classes add .wav. A fade with an equals sign but no value still counts as
  // given, so it writes 0x7020 with 0 and not 0x7010.
  ExpectUnits({
      {"ezloadok", {{0x1100, Num(1)}, {0x1110, Num(1)}}},
      {"ezloadok = 0, 5", {{0x1100, Num(1)}, {0x1110, Num(1)}}},
      {"EzLoadNg", {{0x1100, Num(0)}, {0x1110, Num(0)}}},
      {"ezbgm = music/theme", {{0x7100, RawInt(1)}, {0x7000, ""}}},
      {"ezbgm", {{0x7100, RawInt(0)}, {0x7000, ""}}},
      {"ezse = se/door", {{0x7101, RawInt(2)}, {0x7001, ""}}},
      {"ezsnd = :snd/beep.aiff", {{0x7102, RawInt(3)}, {0x7002, ""}}},
      {"ezsnd = se/door", {{0x7102, RawInt(2)}, {0x7002, ""}}},
      // Without a time the track stops with its own fade; the line then waits on track 0.
      {"ezbgmfade", {{0x7010, ""}, {0x2112, Num(0)}}},
      {"ezbgmfade = 200", {{0x7020, Num(200)}, {0x2112, Num(0)}}},
      {"ezbgmfade =", {{0x7020, Num(0)}, {0x2112, Num(0)}}},
      {"ezmov = movie/op.mov", {{0x7800, RawInt(4)}, {0x78F0, ""}, {0x7801, ""}}},
  });
  EXPECT_EQ(cg.arc.Name(1), "music/theme.ogg");
  EXPECT_EQ(cg.arc.Name(2), "se/door.wav");
  EXPECT_EQ(cg.arc.Name(3), "snd/beep.aiff");
  EXPECT_EQ(cg.arc.Name(4), "movie/op.mov");  // movies take no default extension
  // Four registered files and entry 0.
  EXPECT_EQ(cg.arc.Path.size(), 5u);
}

TEST_F(CplCmdEzTest, PictureShorthands) {
  // The background forms select layer 0 and write 0x9811 before their colour or file; ezcg takes
  // the layer as its first attribute and writes 0x8010 and 0x8011 with 1 instead. All of them end
  // like a draw line, with 0x9001, the time, then the effect, so "3, 100" shows up as 100 followed
  // by 3.
  ExpectUnits({
      {"ezbgfill = #000000, 3, 100",
       {{0x8000, Num(0)}, {0x9811, ""}, {0x8210, Num(0)}, {0x9001, ""}, {0x1018, Num(100)},
        {0x9000, Num(3)}}},
      {"ezbf = white, 1, 50",
       {{0x8000, Num(0)}, {0x9811, ""}, {0x8210, Num(0xFFFFFF)}, {0x9001, ""},
        {0x1018, Num(50)}, {0x9000, Num(1)}}},
      {"ezbg = bg/room, 2, 300",
       {{0x8000, Num(0)}, {0x9811, ""}, {0x8200, RawInt(1)}, {0x9001, ""}, {0x1018, Num(300)},
        {0x9000, Num(2)}}},
      // No effect or time: the draw runs with effect 0 and time 0.
      {"ezbg = bg/room",
       {{0x8000, Num(0)}, {0x9811, ""}, {0x8200, RawInt(1)}, {0x9001, ""}, {0x1018, Num(0)},
        {0x9000, Num(0)}}},
      {"ezcg = 2, chara/a, 5, 300",
       {{0x8000, Num(2)}, {0x8010, Num(1)}, {0x8011, Num(1)}, {0x8200, RawInt(2)}, {0x9001, ""},
        {0x1018, Num(300)}, {0x9000, Num(5)}}},
      {"ezcg = %lay, :chara/b.gif",
       {{0x8000, Expr(asmb::LocalInt(0))}, {0x8010, Num(1)}, {0x8011, Num(1)},
        {0x8200, RawInt(3)}, {0x9001, ""}, {0x1018, Num(0)}, {0x9000, Num(0)}}},
  });
  EXPECT_EQ(cg.arc.Name(1), "bg/room.png");
  EXPECT_EQ(cg.arc.Name(2), "chara/a.png");
  EXPECT_EQ(cg.arc.Name(3), "chara/b.gif");
}

TEST_F(CplCmdEzTest, PlainMessageWindowShorthands) {
  // The last two attributes of ezmes are joined into a frame name, so two windows of 620 by 160 at
  // different places share item 1. With no attributes the name is still built, from two empty
  // sizes, and registered as item 2.
  ExpectUnits({
      {"ezmes = 10, 300, 620, 160",
       {{0xA101, RawInt(1)}, {0xA118, Num(10)}, {0xA119, Num(300)}, {0xA100, ""}}},
      {"ezmes = 0, 0, 620, 160",
       {{0xA101, RawInt(1)}, {0xA118, Num(0)}, {0xA119, Num(0)}, {0xA100, ""}}},
      {"ezmes", {{0xA101, RawInt(2)}, {0xA118, Num(0)}, {0xA119, Num(0)}, {0xA100, ""}}},
      {"ezmescolor = #FFFFFF, 33", {{0xA102, Num(0xFFFFFF)}, {0xA103, Num(84)}, {0xA100, ""}}},
      {"ezmescolor = navy, abc", {{0xA102, Num(0x000080)}, {0xA103, Num(0)}, {0xA100, ""}}},
      {"ezmesborder = red, 3", {{0xA108, Num(0xFF0000)}, {0xA10A, Num(3)}, {0xA100, ""}}},
      {"ezmesborder", {{0xA108, Num(0)}, {0xA10A, Num(0)}, {0xA100, ""}}},
  });
  // A frame drawn from colours: no extension, and its comma is part of the name.
  EXPECT_EQ(cg.arc.Name(1), "f:620,160");
  EXPECT_EQ(cg.arc.Name(2), "f:,");
  EXPECT_EQ(cg.arc.Path.size(), 3u);
}

// p x 255 cut toward zero, then divided by 100 toward zero.
TEST_F(CplCmdEzTest, PercentageBecomesAlpha) {
  struct Percent {
    std::string text;
    int32_t alpha;
  };
  // The row 12.5 shows that the fraction goes before the product: 12 x 255 = 3060 gives 30,
  // whereas 12.5 x 255 would give 31. In "1e2" the leading number is 1, so 255 / 100 gives 2. For
  // -50 the result of -12750 / 100 is cut toward zero to -127. The two longest rows show that the
  // result is held at the 32-bit bounds as well.
  const Percent cases[] = {
      {"100", 255},  {"50", 127},   {"10", 25},    {"33", 84},   {"0", 0},
      {"", 0},       {"abc", 0},    {"33.3", 84},  {"12.5", 30}, {"0.4", 0},
      {"40%", 102},  {"+20", 51},   {"1e2", 2},    {"-50", -127}, {"-0.3", 0},
      {"inf", 0},    {"nan", 0},    {"+-5", 0},
      // The leading number is read as every other rule reads one: its fraction cut off,
      // held at the 32-bit bounds; the product is taken in 64 bits.
      {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
  };
  for (const Percent& c : cases) {
    const std::string line = "ezmescolor = black, " + c.text;
    // The check below compares the whole unit, so a row must not start with the records of the row
    // before.
    cg.gen.xNilGenerated();
    ASSERT_EQ(Compile(line), "") << line;
    EXPECT_TRUE(UnitIs(cg, Unit({{0xA102, Num(0)}, {0xA103, Num(c.alpha)}, {0xA100, ""}})))
        << line;
  }
}

TEST_F(CplCmdEzTest, WithoutDefaultExtensionsNamesStayAsWritten) {
  // Taken away after SetUp has declared the extensions: a null Ext must leave names without an
  // ending instead of stopping the compile.
  cg.gen.Ext = nullptr;
  ASSERT_EQ(Compile("ezbgm = music/theme"), "");
  ASSERT_EQ(Compile("ezbg = bg/room"), "");
  EXPECT_EQ(cg.arc.Name(1), "music/theme");
  EXPECT_EQ(cg.arc.Name(2), "bg/room");
}

TEST_F(CplCmdEzTest, ErrorTexts) {
  // The third field lists the records that stand when the error is met. "ezbf = red, x" already
  // holds time 0, as the time is written before the effect fails. Names registered by a failing
  // line stay: "a" takes item 1 in the last ezcg row, so the ezmes row gets item 2 for its frame.
  ExpectErrors({
      {"ezfoo = 1", "文法エラーezfoo = 1", {}},
      {"ez", "文法エラーez", {}},
      {"EzNothing", "文法エラーEzNothing", {}},
      {"ezbgm = a:b", kBadFileName, {}},
      {"ezmov = a?b", kBadFileName, {}},
      {"ezbgmfade = (1", kParens, {}},
      {"ezbg = a:b, 1, 2", kBadFileName, {{0x8000, Num(0)}, {0x9811, ""}}},
      {"ezbgfill = nocolour", kNotInteger + "nocolour", {{0x8000, Num(0)}, {0x9811, ""}}},
      {"ezbf = red, x",
       kNotInteger + "x",
       {{0x8000, Num(0)}, {0x9811, ""}, {0x8210, Num(0xFF0000)}, {0x9001, ""},
        {0x1018, Num(0)}}},
      {"ezcg = x, a", kNotInteger + "x", {}},
      {"ezcg = 1, a|b", kBadFileName,
       {{0x8000, Num(1)}, {0x8010, Num(1)}, {0x8011, Num(1)}}},
      {"ezcg = 1, a, 2, (3", kParens,
       {{0x8000, Num(1)}, {0x8010, Num(1)}, {0x8011, Num(1)}, {0x8200, RawInt(1)},
        {0x9001, ""}}},
      {"ezmes = x, 0, 1, 1", kNotInteger + "x", {{0xA101, RawInt(2)}}},
      {"ezmescolor = #GG0000, 50", kNotInteger + "#GG0000", {}},
      {"ezmesborder = red, thick", kNotInteger + "thick", {{0xA108, Num(0xFF0000)}}},
  });
}

}  // namespace cplcmdeztest
}  // namespace
