#include "files/ArcVkd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ArcLayout.h"
#include "support/TempDir.h"

namespace {

using std::string_literals::operator""s;
using platform::FolderItem;
using testsupport::ArcBytes;
using testsupport::ArcResource;
using testsupport::Le32;
using testsupport::TempDir;

const std::string kKey = "\xc2\xf0\x4f\x42\x4c\x6d\x96\x41\x4d\x47\x60\x9b\x4b\x40\x4a\xb4"s;
const std::string kReadError = "arc.vkdの読み込み中にエラーが発生しました";

// A 20-byte file at 32, a colour fill, a 30-byte file at 52, worked out by hand: the entries
// end at T = 82; the table holds 52, 32, 32 (index 3 first), then n = 3, T = 82 (0x52) and 0.
const std::string kHeader = "VlkrARCD0163"s + std::string(20, '\0');
const std::string kWorkedTail =
    "\x34\x00\x00\x00" "\x20\x00\x00\x00" "\x20\x00\x00\x00" "\x03\x00\x00\x00" "\x52\x00\x00\x00" "\x00"s;
const std::string kWorked = kHeader + std::string(50, '\x77') + kWorkedTail;  // 103 bytes

std::vector<ArcResource> WorkedResources() {
  return {{"a.png", std::string(20, 'a')}, {"f:ff0000", ""}, {"b.png", std::string(30, 'b')}};
}

TEST(ArcVkdLayout, TestWriterMatchesTheHandWorkedBytes) {
  const std::string worked = ArcBytes(WorkedResources(), kKey);
  ASSERT_EQ(worked.size(), 103u);
  EXPECT_EQ(worked.substr(0, 32), kHeader);
  EXPECT_EQ(worked.substr(82), kWorkedTail);
  // The empty archive: header, n = 0, T = 32, the closing zero: 41 bytes.
  EXPECT_EQ(ArcBytes({}, kKey), kHeader + "\x00\x00\x00\x00" "\x20\x00\x00\x00" "\x00"s);
  // A file of 16 zero bytes is stored as the key in reverse byte order.
  EXPECT_EQ(ArcBytes({{"z", std::string(16, '\0')}}, kKey).substr(32, 16),
            "\xb4\x4a\x40\x4b\x9b\x60\x47\x4d\x41\x96\x6d\x4c\x42\x4f\xf0\xc2"s);
}

class ArcVkdLoad : public testing::Test {
 protected:
  FolderItem Write(const std::string& bytes) {
    return FolderItem(dir.Write("arc.vkd", bytes));
  }
  void ExpectOnlyIndexZero() const {
    EXPECT_EQ(arc.Addr, std::vector<int64_t>{0});
    EXPECT_EQ(arc.Leng, std::vector<int64_t>{0});
    EXPECT_EQ(arc.TableAt, 0);
  }
  TempDir dir;
  ArcVkd arc;
};

TEST_F(ArcVkdLoad, WorkedExampleGivesLengthsTwentyTwentyThirty) {
  ASSERT_EQ(arc.Load(Write(kWorked)), "");
  EXPECT_EQ(arc.Addr, (std::vector<int64_t>{0, 32, 32, 52}));
  EXPECT_EQ(arc.Leng, (std::vector<int64_t>{0, 20, 20, 30}));
  EXPECT_EQ(arc.TableAt, 82);
}

TEST_F(ArcVkdLoad, ColourFillsTakeTheirNeighboursOffsets) {
  const std::string f = "f:000000", a(20, 'a'), b(30, 'b');
  struct Case {
    const char* what;
    std::vector<ArcResource> resources;
    std::vector<int64_t> addr, leng;
  };
  const std::vector<Case> cases = {
      {"empty archive", {}, {0}, {0}},
      // A leading fill holds n; the file after it still gets its own length.
      {"fill first", {{f, ""}, {"a", a}}, {0, 2, 32}, {0, 30, 20}},
      // A trailing fill's length is T - Addr(n); the file before it is repaired to the same.
      {"fill last", {{"a", a}, {"b", b}, {f, ""}}, {0, 32, 52, 52}, {0, 20, 30, 30}},
      {"two fills last", {{"a", a}, {f, ""}, {f, ""}}, {0, 32, 32, 32}, {0, 20, 20, 20}},
      {"fills only", {{f, ""}, {f, ""}}, {0, 2, 2}, {0, 30, 30}},
      // A file shorter than 16 bytes occupies 16.
      {"short file", {{"s", "0123456789"}}, {0, 32}, {0, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(arc.Load(Write(ArcBytes(c.resources, kKey))), "");
    EXPECT_EQ(arc.Addr, c.addr);
    EXPECT_EQ(arc.Leng, c.leng);
  }
}

TEST_F(ArcVkdLoad, ALeadingFillMarkMayLieBeyondTheEntries) {
  // 60 fills hold n = 61, which is past T = 52; the mark is still not an outside offset.
  std::vector<ArcResource> resources(60, {"f:000000", ""});
  resources.push_back({"a", std::string(20, 'a')});
  ASSERT_EQ(arc.Load(Write(ArcBytes(resources, kKey))), "");
  EXPECT_EQ(arc.Addr[1], 61);
  EXPECT_EQ(arc.Addr[61], 32);
  EXPECT_EQ(arc.Leng[61], 20);
}

TEST_F(ArcVkdLoad, HeaderMessages) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"VlkrARCD0162", "このバージョンのarc.vkdは読み込めません\n162/163"},
      {"VlkrARCD0164", "このバージョンのarc.vkdは読み込めません\n164/163"},
      {"VlkrSRCD0163", "異常なarc.vkdです"},
      {"vlkrARCD0163", "異常なarc.vkdです"},
      {"VlkrARCd0163", "異常なarc.vkdです"},
  };
  for (const auto& [head, message] : cases) {
    SCOPED_TRACE(head);
    EXPECT_EQ(arc.Load(Write(head + kWorked.substr(12))), message);
    ExpectOnlyIndexZero();
  }
}

TEST_F(ArcVkdLoad, AnArchiveThatCannotBeOpenedFails) {
  const std::string message = "arc.vkdの読み込み失敗";
  EXPECT_EQ(arc.Load(FolderItem(dir.Path() / "missing.vkd")), message);
  EXPECT_EQ(arc.Load(FolderItem(dir.Path())), message);
  EXPECT_EQ(arc.Load(FolderItem()), message);
}

TEST_F(ArcVkdLoad, EveryTruncationGivesTheReadErrorAndNoTable) {
  ASSERT_EQ(arc.Load(Write(kWorked)), "");
  for (size_t length = 0; length < kWorked.size(); ++length) {
    SCOPED_TRACE(length);
    EXPECT_EQ(arc.Load(Write(kWorked.substr(0, length))), kReadError);
    ExpectOnlyIndexZero();
  }
}

TEST_F(ArcVkdLoad, NumbersPointingOutsideGiveTheReadError) {
  struct Case {
    const char* what;
    size_t at;
    std::string bytes;
  };
  // Positions in the worked example: the table at 82 (Addr(3), Addr(2), Addr(1)), n at 94,
  // T at 98, the closing zero at 102.
  const std::vector<Case> cases = {
      {"n one too many", 94, Le32(4)},
      {"n huge", 94, Le32(0x7FFFFFFF)},
      {"n negative", 94, Le32(0xFFFFFFFF)},
      {"T past the file", 98, Le32(200)},
      {"T negative", 98, Le32(0x80000000)},
      {"T inside the header, n to match", 94, Le32(17) + Le32(26)},
      {"closing byte not zero", 102, "\x01"},
      {"offset at the table", 82, Le32(82)},
      {"offset past the file", 82, Le32(1000)},
      {"offset negative", 86, Le32(0xFFFFFFFF)},
      {"offset inside the header", 90, Le32(20)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = kWorked;
    damaged.replace(c.at, c.bytes.size(), c.bytes);
    ASSERT_EQ(damaged.size(), kWorked.size());
    EXPECT_EQ(arc.Load(Write(damaged)), kReadError);
    ExpectOnlyIndexZero();
  }
}

TEST(ArcVkdEntry, FitsOnlyBetweenTheHeaderAndTheTable) {
  struct Case {
    int64_t addr, leng;
    bool fits;
  };
  const std::vector<Case> cases = {
      {32, 50, true}, {32, 1, true},  {81, 1, true},  {32, 51, false}, {31, 1, false},
      {32, 0, false}, {40, -8, false}, {82, 1, false}, {2, 30, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.addr << "+" << c.leng);
    ArcVkd arc;
    arc.TableAt = 82;
    arc.Addr = {0, c.addr};
    arc.Leng = {0, c.leng};
    EXPECT_EQ(arc.EntryFits(1), c.fits);
    EXPECT_FALSE(arc.EntryFits(0));
    EXPECT_FALSE(arc.EntryFits(2));
    EXPECT_FALSE(arc.EntryFits(-1));
  }
}

TEST(ArcVkdNames, ApdGivesEachNameOneLastingIndex) {
  ArcVkd arc;
  EXPECT_EQ(arc.Apd("pic/a.png"), 1);
  EXPECT_EQ(arc.Apd("se/b.wav"), 2);
  EXPECT_EQ(arc.Apd("pic/a.png"), 1);
  EXPECT_EQ(arc.Apd("Pic/a.png"), 3);  // names compare exactly
  EXPECT_EQ(arc.Apd(""), 0);           // the empty name is "no resource"
  EXPECT_EQ(arc.Path, (std::vector<std::string>{"", "pic/a.png", "se/b.wav", "Pic/a.png"}));
  EXPECT_EQ(arc.Index("se/b.wav"), 2);
  EXPECT_EQ(arc.Index("none"), 0);
  EXPECT_EQ(arc.Index(""), 0);
  EXPECT_EQ(arc.Name(2), "se/b.wav");
  EXPECT_EQ(arc.Name(0), "");
  EXPECT_EQ(arc.Name(4), "");
  EXPECT_EQ(arc.Name(-1), "");
}

}  // namespace
