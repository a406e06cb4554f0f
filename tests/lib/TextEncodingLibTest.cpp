/*
 * Checks conversion between Shift_JIS and UTF-8 with one sample held in both encodings, written as
 * raw bytes on the Shift_JIS side.
 */
#include "lib/TextEncodingLib.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace TextEncodingLib;

const std::string kSjis = "\x8A\xBF\x8E\x9A\x82\xA0\x81\x60\x81\x7C\x87\x40 ok\\";
const std::string kUtf8 = "漢字あ〜−① ok\\";

TEST(TextEncodingLib, ConvertsShiftJisBothWays) {
  EXPECT_EQ(TecCnvUTF8(kSjis, TextEncoding::ShiftJIS), kUtf8);
  EXPECT_EQ(TecCnvSJIS(kUtf8), kSjis);
  // U+FF5E shares these bytes with the wave dash, so it does not survive a round trip.
  EXPECT_EQ(TecCnvSJIS("\uFF5E"), "\x81\x60");
  // Each character without a Shift_JIS form becomes one "?", however many UTF-8 bytes it had.
  EXPECT_EQ(TecCnvSJIS("a😀한b"), "a??b");
  EXPECT_EQ(TecCnvUTF8("\x82\xA0\x82", TextEncoding::ShiftJIS), "あ\uFFFD");
}

TEST(TextEncodingLib, UTF8IsTakenAsItIs) {
  // Marking Shift_JIS bytes as UTF-8 does not convert them; only a conversion does.
  EXPECT_EQ(TecSetUTF8(kSjis), kSjis);
  EXPECT_NE(TecSetUTF8(kSjis), kUtf8);
  for (const std::string& text : {kUtf8, kSjis, std::string("a\0b", 3), std::string()})
    EXPECT_EQ(TecCnvUTF8(text, TextEncoding::UTF8), text);
}

}  // namespace
