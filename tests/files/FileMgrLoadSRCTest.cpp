/*
 * Checks how LoadSRC turns a src.vkd into the machine's banks, anchors, variable names and
 * resource names. Files are built in memory section by section, written to a temporary folder and
 * loaded over a machine that already holds old contents; snapshots taken before and after show
 * whether a load replaced those contents or a refusal left them alone. Two good files are also
 * run, to prove that the loaded offsets and anchors work together. The last tests drive the
 * resource-name section alone through FilesEncode and FilesDecode. Loops that compare snapshots
 * call SetUp again for each case, since a successful load wipes the old contents.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/App.h"
#include "files/FileMgr.h"
#include "support/ArcLayout.h"
#include "support/GameFixture.h"
#include "support/ScenarioAsm.h"
#include "support/SrcLayout.h"
#include "support/TempDir.h"

namespace {

using std::string_literals::operator""s;
using asmb::Expr;
using asmb::Int;
using asmb::RawInt;
using asmb::Text;
using platform::FolderItem;
using testsupport::AnchorSection;
using testsupport::Le16;
using testsupport::Le32;
using testsupport::NameSection;
using testsupport::Record;
using testsupport::SectionStarts;
using testsupport::SectionTable;
using testsupport::SrcBytes;
using testsupport::SrcHeader;
using testsupport::SrcSections;
using testsupport::VarSection;

// Opcodes are 16-bit words stored low byte first, so 0x1028 begins its record as 28 10.
enum : uint16_t {
  kLoadA = 0x1010, kLoadB = 0x1011, kEvalS = 0x1028, kHalt = 0x1F00, kJump = 0x3000,
  kAnchor = 0x300F, kSetInt = 0x4000, kSetStr = 0x4010,
};
// The order is that of the file's section table, so a value can index SrcSections directly.
enum Section : size_t { kNames, kAnchors, kGlobals, kLocals, kIndex, kCode };

const std::string kNotScenario = "異常なsrc.vkdです";
const std::string kDamaged = "src.vkdが解釈できません";
const std::string kOpenFailed = "src.vkdの読み込み失敗";

// The message shows the parsed number, not the header's four characters: "0289" is reported as
// 289.
std::string TooOld(const std::string& version) {
  return "このsrc.vkdは古すぎて読み込めません\nsrc.vkd: " + version + "\nAvailable: 290 - 302";
}
// Unlike TooOld, this text is a caution and not a result: LoadSRC still returns an empty string
// and loads the file.
std::string Newer(const std::string& version) {
  return "このsrc.vkdは新しいバージョンなので、途中で誤動作する可能性があります\nsrc.vkd: " +
         version + "\nAvailable: 290 - 302";
}

// A small game: jumps over a halt to an anchor, sets %turn (local integer 1) and $name (local
// text 0), and halts on its last record, a bare opcode.
struct Game {
  asmb::Program program;
  // Plain byte offset of each record in the bytecode: what IndexSection takes and what GetDatPtr
  // must give back after a load.
  std::vector<uint32_t> offsets;
  SrcSections sections;
};

Game SmallGame() {
  Game g;
  g.program.Rec(kAnchor, Expr(Text("main.txt@")))                  // 0
      .Rec(kJump, Expr(Text("@there")))                            // 1
      .Rec(kHalt)                                                  // 2: never reached
      .Rec(kAnchor, Expr(Text("main.txt@there")))                 // 3
      .Rec(kLoadA, RawInt(0)).Rec(kLoadB, RawInt(1)).Rec(kSetInt, Expr(Int(7)))
      .Rec(kLoadA, RawInt(0)).Rec(kLoadB, RawInt(0)).Rec(kSetStr, Expr(Text("花子")))
      .Rec(kHalt);                                                 // 10
  // A scratch bank lays the records out, so the offsets come from the assembled program and need
  // no counting by hand.
  ScenBank bank;
  g.program.Into(bank);
  for (int32_t i = 0; i < bank.Count(); ++i) {
    // Idx holds one 4-byte word per record, so the offset of record 3 is read at byte 12.
    g.offsets.push_back(bank.Idx.UInt32Value(size_t(4 * i)));
  }
  // The anchors are stored out of key order: the order carries no meaning.
  g.sections = {NameSection({"bg/room.png", "se/door.wav"}),
                AnchorSection({{"main.txt@there", 3}, {"main.txt@", 0}}),
                VarSection({"clear"}, {}),
                VarSection({"score", "turn"}, {"name"}),
                testsupport::IndexSection(g.offsets),
                g.program.Data()};
  return g;
}

// Everything LoadSRC may replace.
struct Loaded {
  // Raw bank bytes, including the one extra zero byte that a load leaves at the end of each.
  std::string dat, idx;
  AnchorTable anc;
  // Names in slot order, because bytecode picks a variable by slot number; the same names in
  // another order would be a wrong load.
  std::vector<std::string> globalInts, globalTexts, localInts, localTexts, names;
  bool operator==(const Loaded&) const = default;
};

class LoadSRCTest : public testsupport::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Cautions are collected for the tests to compare. The callback captures this, so TearDown
    // must clear it before the fixture goes away.
    App::CautionWindow = [this](const std::string& text) { cautions.push_back(text); };
    // What the machine held before: a loader that fails must leave all of it.
    asmb::Program before;
    // Two records, so that the old anchor set below, on record 1, points at one that exists.
    before.Rec(kHalt).Rec(kHalt);
    before.Into(vm.SNA.sMain());
    vm.SNA.sMain().Anc["old.txt@"] = 1;
    vm.gV.vIndex("$oldGlobal", true);
    vm.cV.vIndex("%oldLocal", true);
    files.Arc.Apd("old.png");
  }
  void TearDown() override {
    App::CautionWindow = nullptr;
    GameFixture::TearDown();
  }

  std::string Load(const std::string& bytes) {
    // Setting rSrc directly skips Init, so these loads need no arc.vkd and exercise LoadSRC alone.
    files.rSrc = FolderItem(dir.Write("src.vkd", bytes));
    return files.LoadSRC();
  }

  Loaded Now() {
    const ScenBank& main = vm.SNA.sMain();
    return {std::string(main.Dat.Bytes()), std::string(main.Idx.Bytes()), main.Anc,
            vm.gV.IntKeys(), vm.gV.StrKeys(), vm.cV.IntKeys(), vm.cV.StrKeys(), files.Arc.Path};
  }

  testsupport::TempDir dir;
  std::vector<std::string> cautions;
};

// ---- Whole files ----

TEST_F(LoadSRCTest, SmallestFileGivesItsBanksByteForByte) {
  // One instruction, xS = "a": opcode 28 10, the base-100 length 3, then the text token
  // 88 01 61 scrambled with 3 AND A5 = 01.
  const std::string code = "\x28\x10\x00\x00\x00\x00\x03\x89\x00\x60"s;
  const std::string file = "VlkrSRCD0302"s + std::string(20, '\0') +
                           "\0\0\0\0\x50\0\0\0" "\0\0\0\0\x54\0\0\0" "\0\0\0\0\x58\0\0\0"s +
                           "\0\0\0\0\x60\0\0\0" "\0\0\0\0\x68\0\0\0" "\0\0\0\0\x6c\0\0\0"s +
                           "\0\0\0\0"s +                 // 80: no resource names
                           "\xff\xff\xff\xff"s +         // 84: no anchors
                           std::string(8, '\xff') +      // 88: no global names
                           std::string(8, '\xff') +      // 96: no local names
                           "\xcf\xcd\x20\x84"s +         // 104: offset 0 XOR MD5("0")
                           code;                         // 108
  ASSERT_EQ(file.size(), 118u);
  EXPECT_EQ(SrcBytes({NameSection({}), AnchorSection({}), VarSection({}, {}), VarSection({}, {}),
                      testsupport::IndexSection({0}), code}),
            file);

  EXPECT_EQ(Load(file), "");
  // Code and index each gain a closing zero byte, and the index word CF CD 20 84 has become offset
  // 0. The other members are empty although SetUp filled them, so a good load replaces and does
  // not merge; only the empty name in slot 0 of the path list remains.
  const Loaded want{code + '\0', std::string(5, '\0'), {}, {}, {}, {}, {}, {""}};
  EXPECT_EQ(Now(), want);
  EXPECT_EQ(vm.SNA.sMain().Count(), 1);
  EXPECT_TRUE(files.Arc.List.empty());
  EXPECT_TRUE(cautions.empty());

  vm.tLine = 0;
  vm.Main();
  EXPECT_EQ(vm.xS, "a");
  // The single record is no halt, so the machine evaluates it and then runs off the end, which
  // gives exactly this error.
  EXPECT_EQ(errors, std::vector<std::string>{"テキストファイルの終端に達しました(VM:Main)"});
}

TEST_F(LoadSRCTest, PackagedGameStartsAndRunsToItsHalt) {
  const Game game = SmallGame();
  dir.Write("src.vkd", SrcBytes(game.sections));
  // Init accepts a src.vkd only with an arc.vkd beside it. An archive without entries is enough
  // here: the names come from src.vkd, and LoadSRC does not match them against the archive.
  dir.Write("arc.vkd", testsupport::ArcBytes({}, ""));
  ASSERT_EQ(files.Init(FolderItem(dir.Path())), "");
  ASSERT_TRUE(files.IsVKD);
  ASSERT_EQ(files.LoadSRC(), "");

  EXPECT_EQ(files.Arc.Path, (std::vector<std::string>{"", "bg/room.png", "se/door.wav"}));
  EXPECT_EQ(files.Arc.Index("se/door.wav"), 2);
  EXPECT_EQ(vm.SNA.sMain().Anc, (AnchorTable{{"main.txt@", 0}, {"main.txt@there", 3}}));
  EXPECT_EQ(vm.gV.IntKeys(), std::vector<std::string>{"clear"});
  EXPECT_TRUE(vm.gV.StrKeys().empty());
  EXPECT_EQ(vm.cV.IntKeys(), (std::vector<std::string>{"score", "turn"}));
  EXPECT_EQ(vm.cV.StrKeys(), std::vector<std::string>{"name"});
  EXPECT_EQ(vm.cV.vInt, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(vm.SNA.sMain().Dat.Bytes(), game.program.Data() + '\0');
  ASSERT_EQ(vm.SNA.sMain().Count(), 11);
  // 11 records of 4 bytes and the extra byte: 4 * 11 + 1 = 45.
  EXPECT_EQ(vm.SNA.sMain().Idx.Size(), 45u);
  for (int32_t i = 0; i < 11; ++i) {
    EXPECT_EQ(vm.SNA.sMain().GetDatPtr(i), int32_t(game.offsets[size_t(i)]));
  }

  vm.tLine = 0;
  vm.Main();
  EXPECT_TRUE(errors.empty()) << errors.front();
  // Stopping at 10 proves the jump: without it the halt at record 2 would end the run with both
  // variables still unset.
  EXPECT_EQ(vm.tLine, 10);
  EXPECT_EQ(vm.SNA.CurPtr.Anc, "main.txt@there");
  EXPECT_EQ(vm.cV.vInt, (std::vector<int32_t>{0, 7}));
  EXPECT_EQ(vm.cV.vStr, std::vector<std::string>{"花子"});
}

TEST_F(LoadSRCTest, ReservedWordsOfTheTableAreNotRead) {
  const Game game = SmallGame();
  const std::string file = SrcBytes(game.sections);
  std::string marked = file;
  const std::string table =
      SectionTable(SectionStarts(game.sections), {1, 0xFFFFFFFF, 7, 0x80000000, 2, 3});
  // The table fills the 48 bytes after the 32-byte header: six pairs of 4-byte words, the reserved
  // word first and the section's start second.
  marked.replace(32, 48, table);
  ASSERT_EQ(Load(file), "");
  const Loaded plain = Now();
  // Puts the old contents back, so that equal snapshots prove the second load did its work as
  // well.
  SetUp();
  EXPECT_EQ(Load(marked), "");
  EXPECT_EQ(Now(), plain);
}

// ---- Header and versions ----

TEST_F(LoadSRCTest, VersionRules) {
  struct Case {
    std::string digits, result, caution;
  };
  // 290 and 302 are the ends of the accepted range: 303 loads with a caution, 289 is refused. The
  // digits are read as a signed number as far as they make sense, so blanks and "0x12" count as 0
  // and "-300" stays negative.
  const Case cases[] = {
      {"0302", "", ""},
      {"0290", "", ""},
      {"0303", "", Newer("303")},
      {"9999", "", Newer("9999")},
      {"0289", TooOld("289"), ""},
      {"    ", TooOld("0"), ""},
      {"-300", TooOld("-300"), ""},
      {"0x12", TooOld("0"), ""},
  };
  const Game game = SmallGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    SetUp();
    const Loaded before = Now();
    // SetUp does not empty this list, so a caution from the previous case would otherwise be
    // counted again.
    cautions.clear();
    EXPECT_EQ(Load(SrcBytes(game.sections, SrcHeader(c.digits))), c.result);
    EXPECT_EQ(cautions, c.caution.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{c.caution});
    if (c.result.empty()) {
      EXPECT_EQ(vm.cV.StrKeys(), std::vector<std::string>{"name"});
    } else {
      EXPECT_EQ(Now(), before);
    }
  }
}

TEST_F(LoadSRCTest, ForeignHeadersAreRefused) {
  const Game game = SmallGame();
  const std::string body = SrcBytes(game.sections).substr(32);
  // The marks are compared exactly, case included. The all-zero header would fail the version rule
  // too, so its message shows that the marks take precedence over the version.
  const std::string headers[] = {
      SrcHeader("0302", "SRCD", "vlkr"), SrcHeader("0302", "ARCD"), SrcHeader("0302", "srcd"),
      SrcHeader("0302", "Lsav"), std::string(32, '\0'),
  };
  for (const std::string& header : headers) {
    SCOPED_TRACE(testing::PrintToString(header.substr(0, 12)));
    SetUp();
    const Loaded before = Now();
    EXPECT_EQ(Load(header + body), kNotScenario);
    EXPECT_EQ(Now(), before);
  }
  // Files too short to hold both marks get the same message, not the one for damage.
  for (const std::string& shortFile : {""s, "Vlkr"s, "VlkrSRC"s}) {
    EXPECT_EQ(Load(shortFile), kNotScenario);
  }
}

TEST_F(LoadSRCTest, NothingToReadIsAnOpenFailure) {
  const Loaded before = Now();
  files.rSrc = {};
  EXPECT_EQ(files.LoadSRC(), kOpenFailed);
  files.rSrc = FolderItem(dir.Path());  // a folder, not a file
  EXPECT_EQ(files.LoadSRC(), kOpenFailed);
  files.rSrc = FolderItem(dir.Path() / "missing.vkd");
  EXPECT_EQ(files.LoadSRC(), kOpenFailed);
  EXPECT_EQ(Now(), before);
  // Without a machine there is nothing to load into.
  Globals::CPU = nullptr;
  // The file itself is sound here, so only the absent machine can cause the failure.
  EXPECT_EQ(Load(SrcBytes(SmallGame().sections)), kOpenFailed);
  EXPECT_EQ(Now(), before);
}

// ---- Damaged files ----

TEST_F(LoadSRCTest, EveryTruncationIsRefusedAndChangesNothing) {
  const std::string file = SrcBytes(SmallGame().sections);
  // The header is read as far as it goes: the missing version digits count as zero bytes.
  const std::string shortHeader[] = {kNotScenario, kNotScenario, kNotScenario, kNotScenario,
                                     kNotScenario, kNotScenario, kNotScenario, kNotScenario,
                                     TooOld("0"), TooOld("0"), TooOld("3"), TooOld("30")};
  for (size_t n = 0; n < file.size(); ++n) {
    SCOPED_TRACE(n);
    SetUp();
    const Loaded before = Now();
    // With 10 bytes the digits are "03", read as version 3. From 12 bytes on the full 0302 passes,
    // and the loss has to be caught by the table and section checks. Even the last byte matters,
    // because the game ends on a two-byte opcode.
    EXPECT_EQ(Load(file.substr(0, n)), n < 12 ? shortHeader[n] : kDamaged);
    EXPECT_EQ(Now(), before);
  }
  EXPECT_TRUE(cautions.empty());
}

TEST_F(LoadSRCTest, TablesThatDoNotDescribeTheFileAreRefused) {
  const Game game = SmallGame();
  const std::array<uint32_t, 6> good = SectionStarts(game.sections);
  std::string sections;
  for (const std::string& s : game.sections) sections += s;
  const uint32_t size = uint32_t(80 + sections.size());
  // Moves one start and leaves the sections untouched, so that the table alone is at fault.
  auto with = [&](size_t k, uint32_t v) {
    std::array<uint32_t, 6> starts = good;
    starts[k] = v;
    return SrcHeader() + SectionTable(starts) + sections;
  };
  std::array<uint32_t, 6> shifted = good;
  // These starts agree with the bytes behind the inserted "gap!", so that file fails only because
  // the first section must begin at 80, right after the table.
  for (uint32_t& start : shifted) start += 4;
  // Bare sections of 4, 4, 8, 8, 0 and 0 bytes, with the sixth start moved back into the
  // fourth: every section would still read as sound, only the order is wrong.
  const std::string bare = "\0\0\0\0"s + std::string(20, '\xff');
  struct Case {
    const char* what;
    std::string file;
  };
  const Case cases[] = {
      {"sixth start beyond the end", with(5, size + 1)},
      {"sixth start far beyond the end", with(5, 0xFFFFFFF0)},
      {"a start in the middle far beyond the end", with(2, 0x80000000)},
      {"starts decrease", with(3, good[2] - 1)},
      {"starts decrease, sections sound",
       SrcHeader() + SectionTable({80, 84, 88, 96, 104, 100}) + bare},
      {"first start inside the table", with(0, 40)},
      {"first start inside the header", with(0, 0)},
      {"sections after a gap", SrcHeader() + SectionTable(shifted) + "gap!" + sections},
      {"every start zero", SrcHeader() + SectionTable({}) + sections},
  };
  // Control case: the same bytes with their starts in order do load, so the refused variant
  // differs by its sixth start alone. A start equal to the file size, here 104, is allowed and
  // means an empty section.
  ASSERT_EQ(Load(SrcHeader() + SectionTable({80, 84, 88, 96, 104, 104}) + bare), "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    const Loaded before = Now();
    EXPECT_EQ(Load(c.file), kDamaged);
    EXPECT_EQ(Now(), before);
  }
}

TEST_F(LoadSRCTest, DamagedSectionsAreRefusedAndChangeNothing) {
  const Game game = SmallGame();
  const uint32_t codeSize = uint32_t(game.program.Data().size());
  struct Case {
    const char* what;
    Section section;
    std::string bytes;
  };
  // The names section stores how many names follow, but anchor and variable lists store their
  // highest index: -1 is none, 0 is one record, so Le32(1) with a single anchor is one short.
  // Index offsets must leave room for two-byte opcodes: {0, 1} makes two records overlap, and
  // codeSize - 1 leaves one byte for the last.
  const Case cases[] = {
      {"names: count cut", kNames, "\x01\x00"s},
      {"names: more announced than stored", kNames, Le32(3) + Record("a") + Record("b")},
      {"names: negative count", kNames, Le32(0xFFFFFFFF)},
      {"names: a record runs past the section", kNames, Le32(1) + Le16(9) + "abc"},
      {"names: a length cut", kNames, Le32(1) + "\x05"s},
      {"names: bytes after the last name", kNames, NameSection({"a"}) + "x"},
      {"anchors: empty section", kAnchors, ""},
      {"anchors: count below -1", kAnchors, Le32(0xFFFFFFFE)},
      {"anchors: payload too short for its index", kAnchors, Le32(0) + Record("abc")},
      {"anchors: fewer records than announced", kAnchors, Le32(1) + Record(Le32(0) + "main.txt@")},
      {"anchors: bytes after the last record", kAnchors, AnchorSection({{"main.txt@", 0}}) + "z"},
      {"globals: text list missing", kGlobals, Le32(0) + Record("clear")},
      {"globals: an illegal name", kGlobals, VarSection({"a+b"}, {})},
      {"locals: a name twice", kLocals, VarSection({"score", "score"}, {"name"})},
      {"locals: bytes after the block", kLocals, VarSection({"score", "turn"}, {"name"}) + "\0"s},
      {"locals: a record runs past the block", kLocals, Le32(0) + Le16(40) + "score"},
      {"index: not whole words", kIndex, testsupport::IndexSection(game.offsets) + "\0\0"s},
      {"index: an offset beyond the bytecode", kIndex, testsupport::IndexSection({0, 1000})},
      {"index: offsets go back", kIndex, testsupport::IndexSection({0, 6, 4})},
      {"index: two records share an opcode", kIndex, testsupport::IndexSection({0, 1})},
      {"index: the last opcode is cut", kIndex, testsupport::IndexSection({0, codeSize - 1})},
      {"code: shorter than its index needs", kCode, game.program.Data().substr(0, codeSize - 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    SrcSections sections = game.sections;
    // Only one section is swapped and SrcBytes lays the file out afresh, so the table fits the
    // file and the refusal must come from the checks on the contents.
    sections[c.section] = c.bytes;
    const Loaded before = Now();
    EXPECT_EQ(Load(SrcBytes(sections)), kDamaged);
    EXPECT_EQ(Now(), before);
  }
}

TEST_F(LoadSRCTest, BareSectionsLoadAsEmpty) {
  // No instruction and no bytecode: the banks still get their extra byte.
  EXPECT_EQ(Load(SrcBytes({NameSection({}), AnchorSection({}), VarSection({}, {}),
                           VarSection({}, {}), "", ""})),
            "");
  const Loaded want{"\0"s, "\0"s, {}, {}, {}, {}, {}, {""}};
  EXPECT_EQ(Now(), want);
  // The extra byte alone is not a whole index word and must not be counted as a record.
  EXPECT_EQ(vm.SNA.sMain().Count(), 0);
}

// ---- The resource-name section ----

TEST_F(LoadSRCTest, FilesEncodeWritesTheNamesInIndexOrder) {
  FileMgr fresh;
  // The empty name in slot 0 is neither written nor counted, so a fresh manager gives a count of
  // 0.
  EXPECT_EQ(fresh.FilesEncode(), "\0\0\0\0"s);
  // "abc" is 3 bytes long: each byte XORed with 3 AND A5 = 01.
  fresh.Arc.Apd("abc");
  EXPECT_EQ(fresh.FilesEncode(), "\x01\0\0\0\x03\0\x60\x63\x62"s);
  fresh.Arc.Apd("bg/部屋.png");
  // Apd returns index 0 for an empty name without adding a slot, so the slot is pushed directly.
  fresh.Arc.Path.push_back("");  // an empty name is a record of length 0
  EXPECT_EQ(fresh.FilesEncode(), NameSection({"abc", "bg/部屋.png", ""}));
}

TEST_F(LoadSRCTest, FilesDecodeReplacesTheNames) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> path;
    std::unordered_map<std::string, int32_t> list;
  };
  // Damage does not empty the list: names read before it stay, whereas LoadSRC refuses such a file
  // outright. Slot 0 is present in each result and old.png is gone. A repeated name keeps both
  // slots because a name's position is its archive index; dropping one would shift the names after
  // it.
  const Case cases[] = {
      {"none", NameSection({}), {""}, {}},
      {"known bytes", "\x01\0\0\0\x03\0\x60\x63\x62"s, {"", "abc"}, {{"abc", 1}}},
      {"a name twice keeps both slots, the later is found",
       NameSection({"a.png", "b.png", "a.png"}), {"", "a.png", "b.png", "a.png"},
       {{"a.png", 3}, {"b.png", 2}}},
      {"an empty name", NameSection({"", "x"}), {"", "", "x"}, {{"", 1}, {"x", 2}}},
      {"damaged: the names before the damage", Le32(3) + Record("a") + Le16(50) + "b",
       {"", "a"}, {{"a", 1}}},
      {"damaged: negative count", Le32(0xFFFFFFFF) + Record("a"), {""}, {}},
      {"damaged: nothing", "", {""}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileMgr fresh;
    fresh.Arc.Apd("old.png");
    fresh.FilesDecode(c.bytes);
    EXPECT_EQ(fresh.Arc.Path, c.path);
    EXPECT_EQ(fresh.Arc.List, c.list);
  }
}

TEST_F(LoadSRCTest, FilesEncodeAndDecodeRoundTrip) {
  FileMgr from, to;
  for (const char* name : {"a.png", "bg/夜.jpg", "f:FF0000", "se/ドア.wav"}) from.Arc.Apd(name);
  // The section holds names only, so the lookup list compared below has to be rebuilt from their
  // order.
  to.FilesDecode(from.FilesEncode());
  EXPECT_EQ(to.Arc.Path, from.Arc.Path);
  EXPECT_EQ(to.Arc.List, from.Arc.List);
}

}  // namespace
