#include "files/TextFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/FileLib.h"
#include "lib/TextEncodingLib.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using platform::FolderItem;
using std::string_literals::operator""s;
using testsupport::TempDir;

// A logical line as the compiler sees it: its text and the file line it starts on.
using Entry = std::pair<std::string, int32_t>;

std::vector<Entry> Entries(const TextFile& file) {
  EXPECT_EQ(file.Line.size(), file.Lino.size());
  std::vector<Entry> entries;
  for (size_t i = 0; i < file.Line.size() && i < file.Lino.size(); ++i) {
    entries.emplace_back(file.Line[i], file.Lino[i]);
  }
  return entries;
}

// A data folder of its own, with files written into it and read back through OpenTxt.
class OpenTxtTest : public testing::Test {
 protected:
  std::optional<TextFile> Open(const std::string& name) {
    FileLib::LastErrorCode = 99;  // a stale code from an earlier call must not survive
    return TextFile::OpenTxt(name, data);
  }
  // Writes the file and reads it; the file must open.
  std::vector<Entry> Read(const std::string& bytes, const std::string& name = "scn.txt") {
    dir.Write(fs::path("data") / name, bytes);
    const std::optional<TextFile> file = Open(name);
    EXPECT_TRUE(file.has_value()) << "code " << FileLib::LastErrorCode;
    EXPECT_EQ(FileLib::LastErrorCode, 0);
    return file ? Entries(*file) : std::vector<Entry>{};
  }

  TempDir dir;
  const FolderItem data{dir.Path() / "data"};
};

using OpenTxtEncoding = OpenTxtTest;

TEST_F(OpenTxtEncoding, TagChoosesHowTheLinesAreDecoded) {
  // "あ〜" is 82 A0 81 60 in Shift_JIS; 81 60 is the wave dash U+301C.
  const std::string sjis = "\x82\xA0\x81\x60"s;
  struct Case {
    std::string header;
    std::string body;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"VlkrSJIS", sjis, "あ〜"},
      {"VlkrPlin", sjis, "あ〜"},
      {"VlkrUTF8", "あ〜", "あ〜"},
      // UTF-8 files are taken as they are, even when the bytes are not UTF-8.
      {"VlkrUTF8", sjis, sjis},
      // A UTF-8 file declared as Shift_JIS is decoded as Shift_JIS, not passed through.
      {"VlkrSJIS", "\xE3\x81\x82"s, "縺\xEF\xBF\xBD"},
      // Whatever follows the tag on the header line is ignored.
      {"VlkrUTF8 0302 comment", "あ〜", "あ〜"},
      {"VlkrSJIS\x82\xA0", sjis, "あ〜"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(Read(c.header + "\n" + c.body + "\n"), (std::vector<Entry>{{c.text, 1}}));
  }
}

TEST_F(OpenTxtEncoding, SameScriptReadsTheSameInEitherEncoding) {
  const std::string script =
      "# 第一章\n"
      "　春の朝。\n"
      "＃これは台詞です\n"
      "\n"
      "*sel 「行く」.\n"
      "  # 途中の注釈\n"
      "  「行かない」 ;\n"
      "〜波ダッシュ〜\n"
      "―ダッシュ―\n";
  // The horizontal bar U+2015 that Japanese input gives reads as the dash U+2014 in both.
  const std::vector<Entry> expected = {
      {"　春の朝。", 2},
      {"＃これは台詞です", 3},
      {"*sel 「行く」「行かない」", 5},
      {"〜波ダッシュ〜", 8},
      {"\u2014ダッシュ\u2014", 9},
  };
  EXPECT_EQ(Read("VlkrUTF8\n" + script, "utf8.txt"), expected);
  const std::string sjis = TextEncodingLib::TecCnvSJIS(script);
  ASSERT_NE(sjis, script);
  EXPECT_EQ(Read("VlkrSJIS\n" + sjis, "sjis.txt"), expected);
  EXPECT_EQ(Read("VlkrPlin\r\n" + sjis, "plin.txt"), expected);
}

using OpenTxtErrors = OpenTxtTest;

TEST_F(OpenTxtErrors, ForeignFirstLinesAreRefusedWithTheirCode) {
  struct Case {
    std::string bytes;
    int32_t code;
  };
  const std::vector<Case> cases = {
      {"", TextFile::kNotScenario},
      {"\n", TextFile::kNotScenario},
      {" VlkrUTF8\nA\n", TextFile::kNotScenario},
      {"vlkrUTF8\nA\n", TextFile::kNotScenario},
      {"\xEF\xBB\xBFVlkrUTF8\nA\n"s, TextFile::kNotScenario},  // a byte order mark in front
      {"Vlk\nrUTF8\n", TextFile::kNotScenario},
      {"\x00\x01\x02\x03VlkrUTF8\n"s, TextFile::kNotScenario},
      {"\x89PNG\r\n\x1A\n"s, TextFile::kNotScenario},
      {"Vlkr", TextFile::kUnknownEncoding},
      {"Vlkr\nUTF8\n", TextFile::kUnknownEncoding},
      {"VlkrUTF\n8\n", TextFile::kUnknownEncoding},
      {"Vlkrutf8\nA\n", TextFile::kUnknownEncoding},
      {"Vlkrsjis\nA\n", TextFile::kUnknownEncoding},
      {"VlkrPLIN\nA\n", TextFile::kUnknownEncoding},
      {"Vlkr UTF8\nA\n", TextFile::kUnknownEncoding},
      {"VlkrSRCD0302\n", TextFile::kUnknownEncoding},
      {"VlkrUTF-8\nA\n", TextFile::kUnknownEncoding},
      {"Vlkr\x00UTF8\n"s, TextFile::kUnknownEncoding},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::PrintToString(cases[i].bytes));
    const std::string name = "f" + std::to_string(i) + ".txt";
    dir.Write(fs::path("data") / name, cases[i].bytes);
    EXPECT_FALSE(Open(name).has_value());
    EXPECT_EQ(FileLib::LastErrorCode, cases[i].code);
  }
}

TEST_F(OpenTxtErrors, NamesResolveOnlyBelowTheDataFolder) {
  dir.Write("outside.txt", "VlkrUTF8\nA\n");
  dir.Write("data/plain.txt", "VlkrUTF8\nA\n");
  dir.Write("data/sub/inner.txt", "VlkrUTF8\nA\n");
  struct Case {
    std::string name;
    int32_t code;
  };
  const std::vector<Case> cases = {
      {"missing.txt", 2},
      {"sub/missing.txt", 2},
      {"nosub/inner.txt", 2},
      {"plain.txt/inner.txt", 1},  // a step through a file
      {"../outside.txt", 2},
      {"sub/../../outside.txt", 2},
      {(dir.Path() / "outside.txt").string(), 2},
      {"sub//inner.txt", 2},
      {"", 2},
      {"sub", TextFile::kCannotOpen},  // a folder is no text file
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(Open(c.name).has_value());
    EXPECT_EQ(FileLib::LastErrorCode, c.code);
  }
  // The same files are found by their proper names.
  for (const std::string name : {"plain.txt", "sub/inner.txt"}) {
    EXPECT_TRUE(Open(name).has_value()) << name;
    EXPECT_EQ(FileLib::LastErrorCode, 0) << name;
  }
}

TEST_F(OpenTxtErrors, NoDataFolderLeavesCodeOne) {
  dir.Write("data/a.txt", "VlkrUTF8\nA\n");
  FileLib::LastErrorCode = 99;
  EXPECT_FALSE(TextFile::OpenTxt("a.txt", FolderItem()).has_value());
  EXPECT_EQ(FileLib::LastErrorCode, 1);
}

using OpenTxtLines = OpenTxtTest;

TEST_F(OpenTxtLines, MarksCommentsAndBlanksShapeTheLogicalLines) {
  struct Case {
    std::string body;
    std::vector<Entry> entries;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"A", {{"A", 1}}},
      {"A\nB\n", {{"A", 1}, {"B", 2}}},
      // Skipped lines are counted.
      {"\n# c\n   #indented\n\t\nK\n", {{"K", 5}}},
      // A trailing "." joins the next kept line, with nothing between, under the first number.
      {"A.\nB\nC\n", {{"AB", 1}, {"C", 3}}},
      {"A.\n# note\n\n  \nB\nC\n", {{"AB", 1}, {"C", 6}}},
      {"a.\nb.\nc\nd\n", {{"abc", 1}, {"d", 4}}},
      {"a.\nb;\nc\n", {{"ab", 1}, {"c", 3}}},
      {"A .\n  B\n", {{"AB", 1}}},
      {"A. \nB\n", {{"AB", 1}}},  // the blank is trimmed before the mark is looked at
      {"A.\n", {{"A", 1}}},       // nothing follows: the entry stays as it is
      // A trailing ";" goes with the blanks before it, and nothing is joined.
      {"a ;\nb\n", {{"a", 1}, {"b", 2}}},
      {"a;;\n", {{"a;", 1}}},
      {"a..\nb\n", {{"a.b", 1}}},
      {"a;.\nb\n", {{"a;b", 1}}},
      {"a.;\nb\n", {{"a.", 1}, {"b", 2}}},
      // A mark alone leaves an empty entry; "." still joins the next line to it.
      {";\nX\n", {{"", 1}, {"X", 2}}},
      {".\nX\n", {{"X", 1}}},
      {"\n.\n\n.\nX\n", {{"X", 2}}},
      // Marks elsewhere in the line are text.
      {"a.b\nc;d\ne # f\n", {{"a.b", 1}, {"c;d", 2}, {"e # f", 3}}},
      // Full-width signs are no marks; a full-width space is kept as the paragraph indent.
      {"＃台詞\n文。\n次．\n終\n", {{"＃台詞", 1}, {"文。", 2}, {"次．", 3}, {"終", 4}}},
      {"　字下げ　\n", {{"　字下げ　", 1}}},
      {"\t \vtabs\f \t\n", {{"tabs", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.body));
    EXPECT_EQ(Read("VlkrUTF8\n" + c.body), c.entries);
  }
}

TEST_F(OpenTxtLines, EveryLineEndCountsOnce) {
  const std::string layout = "VlkrUTF8|A.|# c|B||C|D";  // "|" stands for a line end
  const std::vector<Entry> expected = {{"AB", 1}, {"C", 5}, {"D", 6}};
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(end));
    std::string bytes;
    for (const char ch : layout) bytes += ch == '|' ? end : std::string(1, ch);
    EXPECT_EQ(Read(bytes), expected);
    EXPECT_EQ(Read(bytes + end), expected);
  }
  EXPECT_TRUE(Read("VlkrUTF8").empty());
  // Mixed ends: LF CR and CR CR are two line ends each, CR LF is one.
  EXPECT_EQ(Read("VlkrUTF8\r\nA\n\rB\r\rC\r\nD"),
            (std::vector<Entry>{{"A", 1}, {"B", 3}, {"C", 5}, {"D", 6}}));
}

TEST_F(OpenTxtLines, LongFilesAreReadToTheEnd) {
  std::string bytes = "VlkrSJIS\r\n";
  std::vector<Entry> expected;
  for (int32_t n = 1; n <= 30000; ++n) {
    const std::string text = "行" + std::to_string(n);
    bytes += TextEncodingLib::TecCnvSJIS(n % 3 == 0 ? "# " + text : text) + "\r\n";
    if (n % 3 != 0) expected.emplace_back(text, n);
  }
  ASSERT_GT(bytes.size(), 3u * 64 * 1024);  // more than a few read chunks
  EXPECT_EQ(Read(bytes), expected);
}

TEST_F(OpenTxtLines, DamagedBytesNeverBreakTheLines) {
  // Every byte value, shuffled by a fixed generator, under each encoding.
  std::string noise;
  uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1103515245u + 12345u;
    noise += char(state >> 16);
  }
  for (int b = 0; b < 256; ++b) noise += char(b);
  for (const std::string header : {"VlkrSJIS", "VlkrUTF8"}) {
    SCOPED_TRACE(header);
    const std::vector<Entry> entries = Read(header + "\n" + noise);
    ASSERT_FALSE(entries.empty());
    int32_t previous = 0;
    for (const auto& [text, lino] : entries) {
      EXPECT_GT(lino, previous);
      EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
      previous = lino;
    }
  }
}

using OpenTxtNames = OpenTxtTest;

TEST_F(OpenTxtNames, OnlySettingTxtGetsTheEndMarker) {
  const std::string end(TextFile::kSettingEnd);
  ASSERT_EQ(end, "*setting"s + '\0' + ".txt");
  struct Case {
    std::string name;
    std::string body;
    std::vector<Entry> entries;
  };
  const std::vector<Case> cases = {
      {"setting.txt", "", {{end, -1}}},
      {"setting.txt", "A\n", {{"A", 1}, {end, -1}}},
      {"setting.txt", "A.\n", {{"A", 1}, {end, -1}}},  // a pending join does not take it
      {"Setting.txt", "A\n", {{"A", 1}}},
      {"SETTING.TXT", "A\n", {{"A", 1}}},
      {"sub/setting.txt", "A\n", {{"A", 1}}},
      {"setting.txt.bak", "A\n", {{"A", 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.body);
    EXPECT_EQ(Read("VlkrUTF8\n" + c.body, c.name), c.entries);
    const std::optional<TextFile> file = Open(c.name);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->IsSetting, c.name == "setting.txt");
  }
}

TEST_F(OpenTxtNames, PathIsTheNameAndParentItsFolder) {
  struct Case {
    std::string name;
    std::string parent;
  };
  const std::vector<Case> cases = {
      {"a.txt", ""},
      {"scn/a.txt", "scn/"},
      {"scn/第一章/選択肢.txt", "scn/第一章/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(fs::path("data") / c.name, "VlkrUTF8\nA\n");
    const std::optional<TextFile> file = Open(c.name);
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->Path, c.name);
    EXPECT_EQ(file->Parent, c.parent);
    EXPECT_FALSE(file->IsSetting);
  }
}

}  // namespace
