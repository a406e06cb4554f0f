/*
 * Checks how a bank is summed up as one span per file, how that summary is stored, and how read
 * flags move with it from one scenario build to the next. BankOf makes small banks from opcode
 * lists, ReadShape::Of takes their shape, and Carried hands an old and a new shape to
 * ScenRead::Fit. A file keeps its flags when its name and opcodes are the same in both shapes,
 * wherever its instructions now start.
 */
#include "vm/ReadShape.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "vm/ScenBank.h"
#include "vm/ScenRead.h"

namespace {

using std::string_literals::operator""s;

struct File {
  std::string name;  // "" for instructions before the first file
  std::vector<uint16_t> opcodes;
};

// A bank of two-byte records (their opcodes alone), each named file opening with its anchor,
// and a label inside every file that has instructions, as compiled scenarios have them.
ScenBank BankOf(const std::vector<File>& files) {
  std::string dat;
  std::vector<int32_t> offsets;
  ScenBank bank;
  for (const File& f : files) {
    // The number the next instruction will get. A file without instructions therefore shares it
    // with the file after it: in the first test empty.txt and a.txt both start at 5.
    const int32_t first = int32_t(offsets.size());
    if (!f.name.empty()) bank.Anc[f.name + "@"] = first;
    // An anchor with text after the @ must not open a span of its own. In a file of one
    // instruction this label already points past the file's end.
    if (!f.name.empty() && !f.opcodes.empty()) bank.Anc[f.name + "@label"] = first + 1;
    for (const uint16_t op : f.opcodes) {
      offsets.push_back(int32_t(dat.size()));
      // Low byte first, so 0x1001 is stored as 01 10.
      dat += char(op & 0xFF);
      dat += char(op >> 8);
    }
  }
  bank.Dat = MemoryBlock::FromBytes(dat);
  bank.Idx = MemoryBlock(offsets.size() * 4);
  for (size_t i = 0; i < offsets.size(); ++i) bank.Idx.SetInt32(i * 4, offsets[i]);
  return bank;
}

TEST(ReadShapeOf, OneSpanPerFileAsFileSpanBoundsIt) {
  const ScenBank bank = BankOf({{"", {0x1001, 0x1002}},
                                {"b.txt", {0x1003, 0x1004, 0x1005}},
                                {"empty.txt", {}},
                                {"a.txt", {0x1006}}});
  const ReadShape shape = ReadShape::Of(bank);
  ASSERT_EQ(shape.Spans.size(), 4u);
  EXPECT_EQ(shape.Spans[0], (ReadShape::Span{"", 0, 2, bank.OpDigest(0, 2)}));
  // In the order of their instructions, not of their names.
  EXPECT_EQ(shape.Spans[1], (ReadShape::Span{"b.txt", 2, 3, bank.OpDigest(2, 5)}));
  // FileSpan gives an exclusive end, so the count is end - first, which is 0 for empty.txt. The
  // unnamed span has no file name to ask for and is skipped.
  for (const ReadShape::Span& s : shape.Spans) {
    if (s.file.empty()) continue;
    int32_t first = -1, end = -1;
    ASSERT_TRUE(bank.FileSpan(s.file, first, end)) << s.file;
    EXPECT_EQ(s.first, first) << s.file;
    EXPECT_EQ(s.count, end - first) << s.file;
    EXPECT_EQ(s.digest, bank.OpDigest(first, end)) << s.file;
  }
  // A bank without files is one unnamed span; an empty one too.
  EXPECT_EQ(ReadShape::Of(BankOf({{"", {0x1001, 0x1002}}})).Spans,
            (std::vector<ReadShape::Span>{{"", 0, 2, bank.OpDigest(0, 2)}}));
  EXPECT_EQ(ReadShape::Of(ScenBank()).Spans, (std::vector<ReadShape::Span>{{"", 0, 0, 0}}));
}

TEST(ReadShapeStoredForm, RoundTripsAndRefusesDamagedBytes) {
  ReadShape shape;
  shape.Spans = {{"", 0, 2, 0x1234}, {"第一章.txt", 2, 300, 0xBEEF}};
  const std::string stored = shape.Encode();
  // 2 + (2 + 0 + 10) + (2 + 13 + 10): the name counts its UTF-8 bytes, stored scrambled.
  ASSERT_EQ(stored.size(), 39u);
  EXPECT_EQ(stored.substr(0, 4), "\x02\x00\x00\x00"s);
  // The unnamed span after its name length: first 0 and count 2 in four bytes each, then the
  // digest 0x1234 in two, all low byte first.
  EXPECT_EQ(stored.substr(4, 10), "\x00\x00\x00\x00\x02\x00\x00\x00\x34\x12"s);
  EXPECT_EQ(stored.find("第一章"), std::string::npos);
  ReadShape back;
  ASSERT_TRUE(back.Decode(stored));
  EXPECT_EQ(back, shape);

  // In order: nothing at all, half a span count, the last byte missing, a byte too many, a count
  // of 3 over the data of two spans, and a name length of 65535 with no name behind it.
  const std::string damaged[] = {"", "\x01"s, stored.substr(0, stored.size() - 1), stored + "x",
                                 "\x03\x00"s + stored.substr(2), "\x01\x00\xFF\xFF"s};
  for (const std::string& bytes : damaged) {
    // Starts out filled, so that the check below proves a refused Decode empties the shape instead
    // of leaving the old spans.
    ReadShape none = shape;
    EXPECT_FALSE(none.Decode(bytes)) << testing::PrintToString(bytes);
    EXPECT_TRUE(none.Spans.empty());
  }
  // Two zero bytes are a valid count of no spans, unlike the empty string refused above.
  ReadShape zero;
  EXPECT_TRUE(zero.Decode("\x00\x00"s));
  EXPECT_TRUE(zero.Spans.empty());
}

// Flags set for instructions `read` of `before`, carried over to `after`: which are set there.
std::vector<int32_t> Carried(const ScenBank& before, const std::vector<int32_t>& read,
                             const ScenBank& after) {
  ScenRead flags;
  // The block has to be sized and filled by the numbering of the old bank before Fit, which moves
  // the flags and resizes the block for the new one.
  flags.CreateBlock(before);
  for (const int32_t i : read) flags.SetBit(i);
  flags.Fit(ReadShape::Of(before), ReadShape::Of(after), after);
  EXPECT_TRUE(flags.SizeFits(after));
  std::vector<int32_t> set;
  // Looks eight places past the last instruction too, because the block has spare bits there in
  // which a misplaced flag would otherwise go unnoticed.
  for (int32_t i = 0; i < after.Count() + 8; ++i) {
    if (flags.GetBit(i)) set.push_back(i);
  }
  return set;
}

TEST(ScenReadFit, FlagsFollowTheFilesThatKeptTheirInstructions) {
  const File start{"start.txt", {0x1001, 0x1002, 0x1003}};
  const File story{"story.txt", {0x1004, 0x1005}};
  const ScenBank release1 = BankOf({start, story});
  const std::vector<int32_t> everything = {0, 1, 2, 3, 4};
  struct Case {
    const char* what;
    std::vector<File> files;
    std::vector<int32_t> set;
  };
  // In the first release start.txt holds 0 to 2 and story.txt 3 and 4. Two instructions put before
  // them shift every flag by 2, giving 2 to 6. A changed or renamed start.txt loses all its flags,
  // while story.txt keeps its own at its new place.
  const Case cases[] = {
      {"the same scenario", {start, story}, everything},
      {"a file added before both", {{"side.txt", {0x1006, 0x1007}}, start, story},
       {2, 3, 4, 5, 6}},
      {"a file added between", {start, {"side.txt", {0x1006}}, story}, {0, 1, 2, 4, 5}},
      {"a file removed", {story}, {0, 1}},
      {"a text changed, the opcodes kept", {start, {"story.txt", {0x1004, 0x1005}}}, everything},
      {"an instruction added to a file", {{"start.txt", {0x1001, 0x1002, 0x1009, 0x1003}}, story},
       {4, 5}},
      {"an instruction replaced", {{"start.txt", {0x1001, 0x1009, 0x1003}}, story}, {3, 4}},
      {"a file renamed", {{"begin.txt", start.opcodes}, story}, {3, 4}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Carried(release1, everything, BankOf(c.files)), c.set) << c.what;
  }
  // Unread instructions stay unread wherever their file went.
  EXPECT_EQ(Carried(release1, {1, 4}, BankOf(cases[1].files)), (std::vector<int32_t>{3, 6}));
}

TEST(ScenReadFit, ADamagedStoredShapePlacesNoFlagOutsideItsSpan) {
  const ScenBank bank = BankOf({{"a.txt", {0x1001, 0x1002}}});
  ReadShape was = ReadShape::Of(bank);
  // Name, count and digest still match, so just the start is wrong; adding the count of 2 to it
  // would overflow an int32_t.
  was.Spans[0].first = 2147483647;
  ScenRead flags;
  flags.CreateBlock(bank);
  flags.SetBit(0);
  flags.Fit(was, ReadShape::Of(bank), bank);
  EXPECT_FALSE(flags.GetBit(0));
  EXPECT_TRUE(flags.SizeFits(bank));
}

}  // namespace
