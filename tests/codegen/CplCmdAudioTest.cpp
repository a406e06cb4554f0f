/*
 * Compiles script lines of the three sound classes and compares the records they write, and the
 * file names they register, with hand-built expectations. Run returns the error text, empty on
 * success, and leaves the records in the shared generator for the comparison. A track's number is
 * added to the opcode, so one table of track 0 records serves the three classes. The registry in
 * cg.arc lasts for a whole test, so rows that expect item numbers depend on the rows above them.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/CodegenFixture.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace cplcmdaudiotest {

using namespace asmb;
using namespace testsupport;

class CplCmdAudioTest : public CodegenFixture {
 protected:
  // The expected names ending in .ogg and .wav rest on these defaults, so they must be in place
  // before a test compiles its first line.
  void SetUp() override { cg.DeclareExtensions(); }
};

struct Track {
  std::string cls;
  uint16_t n;
};

// n is added to the opcode of track 0: snd.play is 0x7000 + 2 = 0x7002.
const Track kTracks[] = {{"bgm", 0}, {"se", 1}, {"snd", 2}};

TEST_F(CplCmdAudioTest, EveryMemberOnEveryTrack) {
  struct Case {
    std::string member;  // the line behind the class word
    uint16_t op;         // the record of track 0
    std::string operand;
  };
  // The equals sign matters for stop: the bare member writes 0x7010, while an empty attribute
  // writes 0x7020 with 0. For play both forms give the same record. Products are expected in
  // postfix order, 20 2 *.
  const Case cases[] = {
      {".load", 0x7110, ""},  // no attribute: the same record as "clear"
      {".load=", 0x7100, RawInt(0)},  // an empty attribute is no item
      {".play", 0x7000, ""},
      {".play=", 0x7000, ""},
      {".stop", 0x7010, ""},
      {".stop=0", 0x7020, Expr(Int(0))},
      {".stop=50", 0x7020, Expr(Int(50))},
      {".stop=", 0x7020, Expr(Int(0))},
      {".clear", 0x7110, ""},
      {".volume=80", 0x7120, Expr(Int(80))},
      {".volume=%vol", 0x7120, Expr(asmb::LocalInt(0))},
      {".looping=on", 0x7700, Expr(Int(1))},
      {".looping=off", 0x7700, Expr(Int(0))},
      {".stop.fade=100", 0x7710, Expr(Int(100))},
      {".play.fade=200", 0x7720, Expr(Int(200))},
      {".Play.Fade=20*2", 0x7720, Expr(Int(20) + Int(2) + asmb::Op('*'))},
  };
  for (const Track& t : kTracks) {
    for (const Case& c : cases) {
      const std::string line = t.cls + c.member;
      EXPECT_EQ(Run(line), "") << line;
      EXPECT_TRUE(UnitIs(cg, Program().Rec(c.op + t.n, c.operand))) << line;
    }
  }
}

TEST_F(CplCmdAudioTest, MusicAndSoundsHaveTheirOwnExtension) {
  struct Case {
    std::string line;
    uint16_t op;
    int32_t item;
    std::string path;
  };
  // Keep the order of the rows: a new path takes the next item number, a known path its old one. A
  // leading colon keeps the name as written, without the class's extension.
  const Case cases[] = {
      {"bgm.load=theme", 0x7100, 1, "theme.ogg"},
      {"se.load=theme", 0x7101, 2, "theme.wav"},
      {"snd.load=theme", 0x7102, 2, "theme.wav"},  // the same path, the same item
      {"bgm.load=:theme.mp3", 0x7100, 3, "theme.mp3"},
      {"ldbgm=audio/Song", 0x7100, 4, "audio/Song.ogg"},
      {"ldse=:click", 0x7101, 5, "click"},
      {"ldsnd=theme", 0x7102, 2, "theme.wav"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, Program().Rec(c.op, RawInt(c.item)))) << c.line;
    EXPECT_EQ(cg.arc.Name(c.item), c.path) << c.line;
  }
  // Five different paths plus entry 0.
  EXPECT_EQ(cg.arc.Path.size(), 6u);
}

TEST_F(CplCmdAudioTest, ShortWordsNameClassAndMember) {
  struct Case {
    std::string line;
    uint16_t op;
  };
  const Case cases[] = {
      {"playbgm", 0x7000}, {"playse", 0x7001}, {"playsnd", 0x7002},
      {"stopbgm", 0x7010}, {"stopse", 0x7011}, {"stopsnd", 0x7012},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run(c.line), "") << c.line;
    EXPECT_TRUE(UnitIs(cg, Program().Rec(c.op))) << c.line;
  }
  // With a value the short word moves from 0x7011 to 0x7020 + 1, as the long form does.
  EXPECT_EQ(Run("stopse=30"), "");
  EXPECT_TRUE(UnitIs(cg, Program().Rec(0x7021, Expr(Int(30)))));
}

TEST_F(CplCmdAudioTest, RefusedLinesWriteNothing) {
  const ErrorCase cases[] = {
      {"bgm", kBadMember + "bgm"},
      {"se=1", kBadMember + "se=1"},
      {"bgm.pause", kBadMember + "bgm.pause"},
      {"snd.load.now=x", kBadMember + "snd.load.now=x"},
      {"snd.play=1", kNoAttribute},
      {"bgm.clear=x", kNoAttribute},
      {"se.volume=(1", "数式の括弧の数が合いません"},
      {"bgm.stop=soon", "整数系属性に文字を含んだ項は使えません: soon"},
      {"se.looping=maybe", "整数系属性に文字を含んだ項は使えません: maybe"},
      {"se.load=a:b", "ファイルに使えない文字(¥ : , ; * ? \" < > |)が存在します"},
      {"bgm.load=a?b", "ファイルに使えない文字(¥ : , ; * ? \" < > |)が存在します"},
  };
  ExpectErrors(cases);  // each leaves the earlier line's record alone in the unit
  EXPECT_EQ(cg.arc.Path.size(), 1u);  // no refused name was registered
}

TEST_F(CplCmdAudioTest, OnlyTheThreeTracksHaveRecords) {
  // One valid line serves the three calls below, so the track argument alone can cause the
  // refusal.
  cg.Lex("bgm.play");
  // Another number would write another record: track 16 would turn play into stop.
  for (int32_t track : {-1, 3, 16}) {
    EXPECT_EQ(cg.gen.mAudio(cg.lx, "bgm.play", track), "文法エラーbgm.play") << track;
    EXPECT_TRUE(cg.gen.xNotGenerated()) << track;
  }
}

}  // namespace cplcmdaudiotest
}  // namespace
