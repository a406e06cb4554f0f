#include "vm/ScenarioMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/SrcVkdSub.h"

namespace {

using std::string_literals::operator""s;

TEST(ScenarioMgrSlots, SlotsOneToFourHoldDistinctBanks) {
  ScenarioMgr mgr;
  ASSERT_EQ(mgr.Item.size(), 11u);
  for (size_t slot = 0; slot < mgr.Item.size(); ++slot) {
    EXPECT_EQ(mgr.Item[slot] != nullptr, slot >= 1 && slot <= 4) << slot;
  }
  EXPECT_EQ(&mgr.sMain(), mgr.Item[1].get());
  EXPECT_EQ(&mgr.sTemp(), mgr.Item[2].get());
  EXPECT_EQ(mgr.CurPtr.Anc, "");
}

TEST(ScenarioMgrSlots, CurrentPositionFilePart) {
  struct Case { std::string anc, file; };
  const Case cases[] = {
      {"", ""}, {"scn/a.txt@start", "scn/a.txt"}, {"a.txt@", "a.txt"},
      {"@start", ""}, {"a.txt", "a.txt"}, {"a@b@c", "a"},
  };
  ScenarioMgr mgr;
  for (const Case& c : cases) {
    mgr.CurPtr.Anc = c.anc;
    EXPECT_EQ(mgr.CurPtr.File(), c.file) << c.anc;
  }
}

TEST(ScenarioMgrOpcodes, SubIsByteZeroAndGroupByteOne) {
  ScenarioMgr mgr;
  ScenBank& bank = mgr.sMain();
  bank.Dat = MemoryBlock::FromBytes("\x0F\x30\x2A" "\x07"s);
  bank.Idx = MemoryBlock::FromBytes("\x00\x00\x00\x00" "\x03\x00\x00\x00"s);
  struct Case { int32_t i; uint8_t group, sub; };
  // Record 1 is one byte at the end of Dat: its group byte lies outside and reads as 0.
  const Case cases[] = {{0, 0x30, 0x0F}, {1, 0x00, 0x07}};
  for (const Case& c : cases) {
    uint8_t group = 0xEE, sub = 0xEE;
    mgr.GetCmd(bank, c.i, group, sub);
    EXPECT_EQ(group, c.group) << c.i;
    EXPECT_EQ(sub, c.sub) << c.i;
  }
  uint8_t group = 0xEE, sub = 0xEE;
  mgr.GetCmd(mgr.sTemp(), 0, group, sub);  // a bank without data
  EXPECT_EQ(group, 0);
  EXPECT_EQ(sub, 0);
  EXPECT_EQ(mgr.GetByte(bank, 0, 2), 0x2A);
  EXPECT_EQ(mgr.GetByte(bank, 1, 1), 0x00);
}

// Jumps to the target until the guard trips; the number of jumps that succeeded.
int JumpsBeforeTrip(ScenarioMgr& mgr, std::string_view target) {
  int ok = 0;
  while (!mgr.InfJmp(target) && ok < 1000) ++ok;
  return ok;
}

TEST(ScenarioMgrEndlessJump, TripsOnTheSixtyFifthJumpInARow) {
  ScenarioMgr mgr;
  EXPECT_EQ(JumpsBeforeTrip(mgr, "a.txt@loop"), 64);
  // Still tripping while the same target repeats.
  EXPECT_TRUE(mgr.InfJmp("a.txt@loop"));
  // After a clear the remembered target counts from 1, so one jump fewer passes.
  mgr.InfJmpClear();
  EXPECT_EQ(mgr.InfJmpAnc, "a.txt@loop");
  EXPECT_EQ(JumpsBeforeTrip(mgr, "a.txt@loop"), 63);
  // Another target starts a new run; the same anchor written differently is another target.
  EXPECT_EQ(JumpsBeforeTrip(mgr, "@loop"), 64);
}

TEST(ScenarioMgrEndlessJump, AClearInBetweenRestartsTheCount) {
  ScenarioMgr mgr;
  for (int round = 0; round < 5; ++round) {
    for (int k = 0; k < 60; ++k) EXPECT_FALSE(mgr.InfJmp("a@x")) << round << " " << k;
    mgr.InfJmpClear();
  }
  // A loop through two targets that yields every 64 rounds runs on for ever.
  for (int round = 0; round < 20; ++round) {
    for (int k = 0; k < 128; ++k) EXPECT_FALSE(mgr.InfJmp(k % 2 ? "a@x" : "a@y")) << k;
    EXPECT_EQ(mgr.InfJmpCnt, 0);
    mgr.InfJmpClear();
  }
}

// A loop through several targets that never yields: no target comes twice in a row, yet the
// 65th jump to any one of them since the last yield is endless, whatever came in between.
TEST(ScenarioMgrEndlessJump, ALoopThroughSeveralTargetsTripsOnTheSixtyFifthJumpToOne) {
  struct Case {
    std::vector<std::string> loop;  // the targets of one round, in order
    int jumpsBefore;                // the jumps that pass before the guard trips
    std::string tripping;           // the target whose jump trips it
  };
  const Case cases[] = {
      {{"@b", "@a"}, 128, "@b"},
      {{"@b", "@c", "@a"}, 192, "@b"},
      // Two of four jumps of a round go to b.txt@y: its 65th is the second of round 33.
      {{"a.txt@x", "b.txt@y", "@x", "b.txt@y"}, 129, "b.txt@y"},
  };
  for (const Case& c : cases) {
    ScenarioMgr mgr;
    int jumps = 0;
    while (jumps < 10000 && !mgr.InfJmp(c.loop[size_t(jumps) % c.loop.size()])) ++jumps;
    EXPECT_EQ(jumps, c.jumpsBefore) << c.tripping;
    EXPECT_EQ(c.loop[size_t(jumps) % c.loop.size()], c.tripping);
    // A yield starts every target afresh.
    mgr.InfJmpClear();
    for (int k = 0; k < c.jumpsBefore; ++k) {
      EXPECT_FALSE(mgr.InfJmp(c.loop[size_t(k) % c.loop.size()])) << c.tripping << " " << k;
    }
  }
}

TEST(ScenarioMgrIndexScramble, KnownAnswerForTheFirstWords) {
  // md5("0") = cf cd 20 84 ..., md5("4") = a8 7f f6 79 ..., md5("8") = c9 f0 f8 95 ...
  EXPECT_EQ(ScenarioMgr::IdxKeyWord(0), 0x8420CDCFu);
  EXPECT_EQ(ScenarioMgr::IdxKeyWord(4), 0x79F67FA8u);
  EXPECT_EQ(ScenarioMgr::IdxKeyWord(8), 0x95F8F0C9u);
  // The words 0, 1, 2 little-endian, each XORed with its key word.
  const std::string words = "\x00\x00\x00\x00" "\x01\x00\x00\x00" "\x02\x00\x00\x00"s;
  const std::string scrambled = "\xCF\xCD\x20\x84" "\xA9\x7F\xF6\x79" "\xCB\xF0\xF8\x95"s;
  EXPECT_EQ(ScenarioMgr::EncodeIdx(words), scrambled);
  EXPECT_EQ(ScenarioMgr::EncodeIdx(scrambled), words);
  // A trailing partial word uses the first bytes of its key and is not lengthened.
  EXPECT_EQ(ScenarioMgr::EncodeIdx(words.substr(0, 6)), scrambled.substr(0, 6));
  EXPECT_EQ(ScenarioMgr::EncodeIdx(""), "");
}

TEST(ScenarioMgrIndexScramble, IsItsOwnInverse) {
  for (size_t n : {1u, 3u, 4u, 5u, 400u, 40003u}) {
    std::string index(n, '\0');
    for (size_t i = 0; i < n; ++i) index[i] = char(i * 37 + 11);
    const std::string once = ScenarioMgr::EncodeIdx(index);
    EXPECT_EQ(once.size(), n);
    EXPECT_NE(once, index) << n;
    EXPECT_EQ(ScenarioMgr::EncodeIdx(once), index) << n;
  }
}

TEST(ScenarioMgrStash, SwapTempToMainRestoresTheStashAndEmptiesIt) {
  ScenarioMgr mgr;
  const SrcVkdSub src;
  const AnchorTable anchors = {{"game.txt@", 0}, {"game.txt@end", 1}};
  ScenBank& stash = mgr.sTemp();
  stash.Dat = MemoryBlock::FromBytes("\x0F\x30\x01\x02"s);
  stash.Idx = MemoryBlock::FromBytes("\x00\x00\x00\x00" "\x02\x00\x00\x00"s);
  stash.AncBlock = src.AncEncode(anchors);
  ScenBank& main = mgr.sMain();
  main.Dat = MemoryBlock::FromBytes("menu"s);
  main.Anc = {{"menu.txt@", 0}};

  mgr.SwapTempToMain(src);

  EXPECT_EQ(main.Dat.Bytes(), "\x0F\x30\x01\x02"s);
  EXPECT_EQ(main.Idx.Bytes(), "\x00\x00\x00\x00" "\x02\x00\x00\x00"s);
  EXPECT_EQ(main.Anc, anchors);
  EXPECT_FALSE(stash.Dat);
  EXPECT_FALSE(stash.Idx);
  EXPECT_EQ(stash.AncBlock, "");
}

TEST(ScenarioMgrNamedBanks, AppendsAfterTheFixedSlotsAndFindsByName) {
  ScenarioMgr mgr;
  auto bank = [](const std::string& posix, const std::string& dat) {
    auto b = std::make_unique<ScenBank>();
    b->Posix = posix;
    b->Dat = MemoryBlock::FromBytes(dat);
    return b;
  };
  mgr.AppendScen(bank("a.txt", "first"));
  mgr.AppendScen(bank("b.txt", "second"));
  mgr.AppendScen(bank("a.txt", "dropped"));
  ASSERT_EQ(mgr.Item.size(), 13u);
  EXPECT_EQ(mgr.sList.at("a.txt"), 11);
  EXPECT_EQ(mgr.sList.at("b.txt"), 12);

  std::string error = "stale";
  const ScenBank* a = mgr.GetScen("a.txt", error);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->Dat.Bytes(), "first");
  EXPECT_EQ(error, "");
  EXPECT_EQ(mgr.GetScen("b.txt", error), mgr.Item[12].get());

  EXPECT_EQ(mgr.GetScen("c.txt", error), nullptr);
  EXPECT_EQ(error, "c.txtというシナリオがわかりません");
}

}  // namespace
