// src.vkd as the packager writes it: the header line, the table of six section starts from
// offset 80 and the sections back to back; and the resource list a scenario-only rebuild
// takes over from src.bak.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PackageTestSupport.h"
#include "lib/EncodingLib.h"
#include "vm/ScenarioMgr.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace savesrcdtest {

using namespace package;
using Lines = std::vector<std::string>;

class SaveSRCDTest : public PackageFixture {};

// Each table entry is a zero word and then the section's start, so six entries fill the 48 bytes
// up to offset 80. A start is the one before plus that section's length: 80 + 4 = 84, and at the
// end 104 + 4 = 108. The last section runs to the end of the file, 108 + 10 = 118.
TEST_F(SaveSRCDTest, SectionTableOfTheWorkedExample) {
  const std::string header(32, 'h');
  const std::vector<std::string> sections = {"1111", "2222", "33333333",
                                             "44444444", "5555", "6666666666"};
  const std::string file = PackageFiles::SrcFile(header, sections);
  ASSERT_EQ(file.size(), 118u);
  EXPECT_EQ(file.substr(0, 32), header);
  EXPECT_EQ(file.substr(32, 48), Word(0) + Word(80) + Word(0) + Word(84) + Word(0) + Word(88) +
                                     Word(0) + Word(96) + Word(0) + Word(104) + Word(0) +
                                     Word(108));
  EXPECT_EQ(file.substr(80), "1111222233333333444444445555"s + "6666666666");
}

// A machine with no resource, no anchor, no global variable, the one local %a and a single
// instruction: every section in the form worked out by hand.
TEST_F(SaveSRCDTest, TheMachineStateInItsSections) {
  // Asking for the index also registers %a, so this must come before SaveSRCD.
  ASSERT_EQ(vm.cV.vIndex("%a", true), 0);
  const std::string code = "\x00\x10\x07"s;
  MainBank().Dat = MemoryBlock::FromBytes(code);
  MainBank().Idx = MemoryBlock::FromBytes(Word(0));
  ASSERT_EQ(writer->SaveSRCD(events), "");
  // These bytes come from the codec itself, so their number is checked apart: the last start
  // below, 107 + 4 = 111, depends on it.
  const std::string index = ScenarioMgr::EncodeIdx(Word(0));
  ASSERT_EQ(index.size(), 4u);
  // The globals take two words, 88 + 8 = 96; the locals take a word, a two-byte length, one byte
  // of name and a closing word, 96 + 11 = 107.
  const std::string expected =
      HeaderLine("SRCD0302", *ram.GLBL) + Word(0) + Word(80) + Word(0) + Word(84) + Word(0) +
      Word(88) + Word(0) + Word(96) + Word(0) + Word(107) + Word(0) + Word(111) +
      Word(0) +                                              // no resource
      Word(0xFFFFFFFF) +                                     // no anchor
      Word(0xFFFFFFFF) + Word(0xFFFFFFFF) +                  // no global variable
      Word(0) + "\x01\x00"s + EncodingLib::EnStr("a") + Word(0xFFFFFFFF) +  // %a
      index + code;
  EXPECT_EQ(RootFile("src.vkd"), expected);
  EXPECT_EQ(events.lines, (Lines{"SetFiles -1 src.vkdの暗号化", "SetFiles -1 src.vkdに書き込み"}));
}

TEST_F(SaveSRCDTest, ResourceNamesAndAnchorsAreTheirCodecsSections) {
  files.Arc.Apd("bg/sky.png");
  files.Arc.Apd("f:red");
  MainBank().Anc["start.txt@"] = 0;
  ASSERT_EQ(writer->SaveSRCD(events), "");
  const std::string names = Word(2) + "\x0A\x00"s + EncodingLib::EnStr("bg/sky.png") +
                            "\x05\x00"s + EncodingLib::EnStr("f:red");
  // Where the resource list opens with a count, the anchors open with the number of the last one:
  // 0 for a single anchor, -1 for none. The length covers the anchor's value and its name, 4 + 10
  // = 14.
  const std::string anchors = Word(0) + "\x0E\x00"s + EncodingLib::EnStr(Word(0) + "start.txt@");
  const std::string file = RootFile("src.vkd");
  // The two variable sections without variables take 8 bytes each; the empty index and code add
  // nothing.
  ASSERT_EQ(file.size(), 80 + names.size() + anchors.size() + 8 + 8);
  EXPECT_EQ(file.substr(80, names.size()), names);
  EXPECT_EQ(file.substr(80 + names.size(), anchors.size()), anchors);
}

TEST_F(SaveSRCDTest, WithoutAGameRootItSaysSo) {
  App::Root = {};
  EXPECT_EQ(writer->SaveSRCD(events), "src.vkdにアクセスできません");
  EXPECT_FALSE(RootHas("src.vkd"));
}

// The new file has 104 bytes against the 500 in its place, so a tail left from the old one would
// show in the size.
TEST_F(SaveSRCDTest, ASecondPackagingReplacesTheFile) {
  dir.Write("src.vkd", std::string(500, 'x'));
  ASSERT_EQ(writer->SaveSRCD(events), "");
  EXPECT_EQ(RootFile("src.vkd").size(), 80u + 4 + 4 + 8 + 8);
}

TEST_F(SaveSRCDTest, AFileThatCannotBeMadeIsAnError) {
  std::filesystem::create_directories(dir.Path() / "src.vkd");
  EXPECT_EQ(writer->SaveSRCD(events), "src.vkdが作成できません");
}

TEST_F(SaveSRCDTest, AScenarioRebuildStartsFromTheNamesOfSrcBak) {
  files.Arc.Apd("old.png");
  files.Arc.Apd("kept.ogg");
  ASSERT_EQ(writer->SaveSRCD(events), "");
  std::filesystem::rename(dir.Path() / "src.vkd", dir.Path() / "src.bak");
  files.Arc = ArcVkd();
  files.Arc.Apd("new.png");
  ASSERT_EQ(writer->RestoreResourceList(), "");
  // Place 0 holds an empty name, so resources are numbered from 1. The restored list replaces the
  // present one: new.png is dropped, the old names have 1 and 2 again, and new.png, registered
  // anew, gets 3.
  EXPECT_EQ(files.Arc.Path, (Lines{"", "old.png", "kept.ogg"}));
  EXPECT_EQ(files.Arc.Apd("new.png"), 3);
}

TEST_F(SaveSRCDTest, SrcBakIsCheckedBeforeItsNamesAreTaken) {
  struct Case {
    std::string bak;
    std::string error;
  };
  // The names run from 80 to 87: four bytes of count, two of length, one of name. The four starts
  // after them are zero, and the list is still taken.
  const std::string table = Word(0) + Word(80) + Word(0) + Word(87) + std::string(32, '\0');
  const std::string names = Word(1) + "\x01\x00"s + EncodingLib::EnStr("z");
  const Case cases[] = {
      {"VlkrSRCD0290" + std::string(20, '\0') + table + names, ""},
      {"VlkrSRCD9999" + std::string(20, '\0') + table + names, ""},
      {"VlkrSRCd0302" + std::string(20, '\0') + table + names, "異常なsrc.vkdです"},
      {"vlkrSRCD0302" + std::string(20, '\0') + table + names, "異常なsrc.vkdです"},
      {"VlkrARCD0163" + std::string(20, '\0') + table + names, "異常なsrc.vkdです"},
      {"VlkrSRCD0302", "異常なsrc.vkdです"},  // no section table
  };
  for (const Case& c : cases) {
    files.Arc = ArcVkd();
    files.Arc.Apd("mine.png");
    dir.Write("src.bak", c.bak);
    EXPECT_EQ(writer->RestoreResourceList(), c.error) << c.bak.substr(0, 12);
    // A refused file leaves the list as it stood; an accepted one replaces it.
    const Lines expected = c.error.empty() ? Lines{"", "z"} : Lines{"", "mine.png"};
    EXPECT_EQ(files.Arc.Path, expected) << c.bak.substr(0, 12);
  }
}

TEST_F(SaveSRCDTest, WithoutSrcBakTheListStaysAsItIs) {
  files.Arc.Apd("mine.png");
  EXPECT_EQ(writer->RestoreResourceList(), "");
  EXPECT_EQ(files.Arc.Path, (Lines{"", "mine.png"}));
}

}  // namespace savesrcdtest
}  // namespace
