// arc.vkd as the packager writes it, checked against layouts worked out by hand from the
// archive's format: the entries from offset 32, their heads scrambled with the game key, the
// offset table in reverse order, n, T and a closing zero byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PackageTestSupport.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace savearcdtest {

using namespace package;
using Lines = std::vector<std::string>;

class SaveARCDTest : public PackageFixture {
 protected:
  // Registers the names in order, as the compiles of the run would have met them.
  void List(const std::vector<std::string>& names) {
    for (const std::string& name : names) files.Arc.Apd(name);
  }
  std::string Header() { return HeaderLine("ARCD0163", *ram.GLBL); }
  std::string Bytes(size_t n, char first) {
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i) bytes[i] = char(first + char(i % 50));
    return bytes;
  }
  // An entry as stored: its scrambled head, then the rest unchanged.
  std::string Entry(const std::string& bytes) {
    return Scrambled(bytes) + (bytes.size() > 16 ? bytes.substr(16) : "");
  }
};

TEST_F(SaveARCDTest, AnEmptyListGivesTheFortyOneByteArchive) {
  ASSERT_EQ(writer->SaveARCD(events), "");
  const std::string arc = RootFile("arc.vkd");
  EXPECT_EQ(arc.size(), 41u);
  EXPECT_EQ(arc, Header() + Word(0) + Word(32) + "\0"s);
  EXPECT_EQ(events.lines, Lines{"SetFilesMax 0"});
}

TEST_F(SaveARCDTest, TwoColourFillsGiveFortyNineBytesAndNoCopy) {
  List({"f:red", "f:#00FF00"});
  ASSERT_EQ(writer->SaveARCD(events), "");
  const std::string arc = RootFile("arc.vkd");
  EXPECT_EQ(arc.size(), 49u);
  EXPECT_EQ(arc, Header() + Word(2) + Word(2) + Word(2) + Word(32) + "\0"s);
  EXPECT_EQ(events.lines, Lines{"SetFilesMax 2"});
}

TEST_F(SaveARCDTest, OneHundredBytePictureGivesAHundredAndFortyFiveBytes) {
  const std::string png = "\x89PNG\r\n\x1a\n"s + Bytes(92, 'A');
  Write("bg/sky.png", png);
  List({"bg/sky.png"});
  ASSERT_EQ(writer->SaveARCD(events), "");
  const std::string arc = RootFile("arc.vkd");
  ASSERT_EQ(arc.size(), 145u);
  EXPECT_EQ(arc.substr(0, 32), Header());
  EXPECT_EQ(arc.substr(32, 16), Scrambled(png));
  EXPECT_NE(arc.substr(32, 16), png.substr(0, 16));
  EXPECT_EQ(arc.substr(48, 84), png.substr(16));
  EXPECT_EQ(arc.substr(132), Word(32) + Word(1) + Word(132) + "\0"s);
  EXPECT_EQ(events.lines, (Lines{"SetFilesMax 1", "SetFiles 1 コピー :bg/sky.png"}));
}

TEST_F(SaveARCDTest, OffsetTablesOfFillsAmongFiles) {
  struct Case {
    std::vector<std::string> names;  // "f:" fills, else files of the given sizes
    std::vector<size_t> sizes;       // per name, 0 for a fill
    std::string table;               // Addr(n) ... Addr(1)
  };
  const Case cases[] = {
      {{"f:blue", "b.dat"}, {0, 20}, Word(32) + Word(2)},
      {{"a.dat", "f:blue", "c.dat"}, {20, 0, 30}, Word(52) + Word(32) + Word(32)},
      {{"a.dat", "f:blue", "f:red"}, {20, 0, 0}, Word(32) + Word(32) + Word(32)},
  };
  for (const Case& c : cases) {
    files.Arc = ArcVkd();
    std::string entries;
    for (size_t i = 0; i < c.names.size(); ++i) {
      if (c.sizes[i] == 0) continue;
      const std::string bytes = Bytes(c.sizes[i], char('a' + i));
      Write(c.names[i], bytes);
      entries += Entry(bytes);
    }
    List(c.names);
    ASSERT_EQ(writer->SaveARCD(events), "");
    const uint32_t n = uint32_t(c.names.size()), tableAt = uint32_t(32 + entries.size());
    EXPECT_EQ(RootFile("arc.vkd"), Header() + entries + c.table + Word(n) + Word(tableAt) + "\0"s)
        << c.names[0];
  }
}

TEST_F(SaveARCDTest, AResourceShorterThanItsHeadIsCompletedWithZeroBytes) {
  Write("tiny.dat", "0123456789");
  List({"tiny.dat"});
  ASSERT_EQ(writer->SaveARCD(events), "");
  const std::string arc = RootFile("arc.vkd");
  ASSERT_EQ(arc.size(), 32u + 16 + 13);
  EXPECT_EQ(arc.substr(32, 16), Scrambled("0123456789"s + std::string(6, '\0')));
  EXPECT_EQ(arc.substr(48), Word(32) + Word(1) + Word(48) + "\0"s);
}

TEST_F(SaveARCDTest, ACapitalFIsAFileNameAndItsAbsenceStopsTheArchive) {
  List({"F:red"});
  EXPECT_EQ(writer->SaveARCD(events), "ファイルエラー(存在なし): F:red");
  EXPECT_FALSE(RootHas("arc.vkd"));
}

// Nothing of a failed archive reaches the disk: the archive of an earlier packaging stays.
TEST_F(SaveARCDTest, AMissingResourceLeavesTheEarlierArchiveAsItWas) {
  dir.Write("arc.vkd", "earlier archive");
  Write("a.dat", Bytes(40, 'a'));
  List({"a.dat", "gone.png", "after.dat"});
  EXPECT_EQ(writer->SaveARCD(events), "ファイルエラー(存在なし): gone.png");
  EXPECT_EQ(RootFile("arc.vkd"), "earlier archive");
  // Nor is a temporary file left beside it.
  Lines root;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    root.push_back(entry.path().filename().string());
  std::sort(root.begin(), root.end());
  EXPECT_EQ(root, (Lines{"arc.vkd", "data"}));
  EXPECT_EQ(events.With("SetFiles "),
            (Lines{"SetFiles 1 コピー :a.dat", "SetFiles 2 コピー :gone.png"}));
}

TEST_F(SaveARCDTest, AFolderInPlaceOfAResourceCannotBeOpened) {
  std::filesystem::create_directories(dir.Path() / "data" / "music.ogg");
  List({"music.ogg"});
  EXPECT_EQ(writer->SaveARCD(events), "music.oggが開けません");
  EXPECT_FALSE(RootHas("arc.vkd"));
}

TEST_F(SaveARCDTest, WithoutAGameRootThereIsNoArchive) {
  App::Root = {};
  EXPECT_EQ(writer->SaveARCD(events), "arc.vkdにアクセスできません");
}

TEST_F(SaveARCDTest, WithoutAGameKeyNoEntryCanBeScrambled) {
  Write("a.dat", Bytes(20, 'a'));
  List({"a.dat"});
  App::GameID = {};
  EXPECT_NE(writer->SaveARCD(events), "");
  EXPECT_FALSE(RootHas("arc.vkd"));
}

// A JPEG with an Exif segment: SOI, APP1, a quantisation table, the scan and EOI.
const std::string kSoi = "\xFF\xD8"s;
const std::string kExif = "\xFF\xE1\x00\x08"s + "Exif\0\0"s;
const std::string kTables = "\xFF\xDB\x00\x0C"s + "qqqqqqqqqq";
const std::string kScan = "\xFF\xDA\x00\x04\x01\x02"s + "scan" + "\xFF\xD9"s;

TEST_F(SaveARCDTest, JpegFilesAreLightenedOnlyWhenAsked) {
  const std::string jpeg = kSoi + kExif + kTables + kScan;
  const std::string light = kSoi + kTables + kScan;
  Write("cg.jpg", jpeg);
  List({"cg.jpg"});
  for (const bool omit : {false, true}) {
    dev.pVKD->JpegOmit = omit;
    events.lines.clear();
    ASSERT_EQ(writer->SaveARCD(events), "");
    const std::string stored = omit ? light : jpeg;
    const uint32_t tableAt = uint32_t(32 + stored.size());
    EXPECT_EQ(RootFile("arc.vkd"),
              Header() + Entry(stored) + Word(32) + Word(1) + Word(tableAt) + "\0"s);
    Lines status{"SetFiles 1 コピー :cg.jpg"};
    if (omit) status.push_back("SetFiles 1 軽量化 :cg.jpg");
    EXPECT_EQ(events.With("SetFiles "), status);
  }
}

TEST_F(SaveARCDTest, AJpegThatCannotBeWalkedIsCopiedUnchanged) {
  const std::string broken = kSoi + kExif + "\x00\x00"s + kScan;
  Write("cg.jpg", broken);
  List({"cg.jpg"});
  dev.pVKD->JpegOmit = true;
  ASSERT_EQ(writer->SaveARCD(events), "");
  EXPECT_EQ(RootFile("arc.vkd").substr(32, broken.size()), Entry(broken));
  EXPECT_EQ(events.With("SetFiles "), Lines{"SetFiles 1 コピー :cg.jpg"});
}

}  // namespace savearcdtest
}  // namespace
