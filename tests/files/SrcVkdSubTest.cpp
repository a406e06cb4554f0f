#include "files/SrcVkdSub.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using std::string_literals::operator""s;

// {"a@1": -1, "b@": 258}, worked out by hand. The count is 2 - 1. Each payload is the index
// (little-endian) and the key, XORed with (its length AND 0xA5):
//   "a@1": FF FF FF FF 61 40 31, length 7, key 5
//   "b@":  02 01 00 00 62 40,    length 6, key 4
const std::string kCount = "\x01\x00\x00\x00"s;
const std::string kRecordA = "\x07\x00" "\xFA\xFA\xFA\xFA\x64\x45\x34"s;
const std::string kRecordB = "\x06\x00" "\x06\x05\x04\x04\x66\x44"s;
const std::string kTwo = kCount + kRecordA + kRecordB;
const AnchorTable kTwoTable = {{"a@1", -1}, {"b@", 258}};

TEST(SrcVkdAnchorEncode, WritesKnownBytesInByteOrderOfKeys) {
  struct Case { AnchorTable table; std::string bytes; };
  const Case cases[] = {
      {{}, "\xFF\xFF\xFF\xFF"s},
      // Payload 03 00 00 00 73 40 78, length 7, key 5.
      {{{"s@x", 3}}, "\x00\x00\x00\x00" "\x07\x00" "\x06\x05\x05\x05\x76\x45\x7D"s},
      {kTwoTable, kTwo},
      // "z@" (7A) comes before "あ@" (E3 ...): bytes compare unsigned. The second payload has
      // length 8, whose key 8 AND 0xA5 is 0, so it is stored as it is.
      {{{"あ@", 1}, {"z@", 2}},
       "\x01\x00\x00\x00" "\x06\x00" "\x06\x04\x04\x04\x7E\x44"
       "\x08\x00" "\x01\x00\x00\x00\xE3\x81\x82\x40"s},
  };
  const SrcVkdSub src;
  for (const Case& c : cases) {
    EXPECT_EQ(src.AncEncode(c.table), c.bytes) << testing::PrintToString(c.table);
  }
}

TEST(SrcVkdAnchorEncode, LeavesOutKeysTooLongForTheLengthField) {
  const std::string longest(65531, 'k');  // payload 65535 bytes: the largest that fits
  const AnchorTable table = {{longest, 1}, {longest + "k", 2}, {"a@", 3}};
  const std::string bytes = SrcVkdSub().AncEncode(table);
  EXPECT_EQ(bytes.substr(0, 4), "\x01\x00\x00\x00"s);
  EXPECT_EQ(SrcVkdSub().AncDecode(bytes), (AnchorTable{{longest, 1}, {"a@", 3}}));
}

TEST(SrcVkdAnchorDecode, ReadsKnownBytesInAnyRecordOrder) {
  const SrcVkdSub src;
  EXPECT_EQ(src.AncDecode(kTwo), kTwoTable);
  EXPECT_EQ(src.AncDecode(kCount + kRecordB + kRecordA), kTwoTable);
  EXPECT_TRUE(src.AncDecode("\xFF\xFF\xFF\xFF"s).empty());
}

TEST(SrcVkdAnchorDecode, RoundTripsAnyTable) {
  AnchorTable many;
  for (int32_t i = 0; i < 300; ++i) {
    many["scn/" + std::to_string(i % 7) + ".txt@" + std::to_string(i)] = i * 1000 - 7;
  }
  const AnchorTable tables[] = {
      {},
      {{"", 0}},
      {{"第一章.txt@", 0}, {"第一章.txt@選択肢", 2147483647}, {"a@", -2147483647 - 1}},
      many,
  };
  const SrcVkdSub src;
  for (const AnchorTable& t : tables) EXPECT_EQ(src.AncDecode(src.AncEncode(t)), t);
}

TEST(SrcVkdAnchorDecode, TruncatedTextKeepsOnlyWholeRecords) {
  // The records end at bytes 13 and 21.
  const SrcVkdSub src;
  for (size_t cut = 0; cut <= kTwo.size(); ++cut) {
    AnchorTable expected;
    if (cut >= 13) expected["a@1"] = -1;
    if (cut >= 21) expected["b@"] = 258;
    EXPECT_EQ(src.AncDecode(kTwo.substr(0, cut)), expected) << cut;
  }
}

TEST(SrcVkdAnchorDecode, TrustsTheCountOnlyAsFarAsTheRecordsGo) {
  struct Case { std::string name, text; AnchorTable expected; };
  // A payload of 2 bytes cannot hold its index; the table ends there.
  const std::string shortPayload = "\x02\x00\x07\x07"s;
  const Case cases[] = {
      {"count above the records", "\x05\x00\x00\x00"s + kRecordA + kRecordB, kTwoTable},
      {"largest count", "\xFF\xFF\xFF\x7F"s + kRecordA, {{"a@1", -1}}},
      {"count of one record", "\x00\x00\x00\x00"s + kRecordA + kRecordB, {{"a@1", -1}}},
      {"empty count with records", "\xFF\xFF\xFF\xFF"s + kRecordA, {}},
      {"negative count", "\xF0\xFF\xFF\xFF"s + kRecordA, {}},
      {"short payload", "\x02\x00\x00\x00"s + kRecordA + shortPayload + kRecordB, {{"a@1", -1}}},
      {"length field cut", "\x02\x00\x00\x00"s + kRecordA + kRecordB + "\x05"s, kTwoTable},
      {"later record wins", kCount + kRecordA + kRecordA.substr(0, 2) + "\xF9"s +
                                kRecordA.substr(3), {{"a@1", -4}}},
  };
  const SrcVkdSub src;
  for (const Case& c : cases) EXPECT_EQ(src.AncDecode(c.text), c.expected) << c.name;
}

}  // namespace
