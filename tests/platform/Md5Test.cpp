/*
 * Checks platform::Md5Hex and platform::Md5Digest against one table of known answers: each input
 * goes through both, and ToHex spells out the digest's bytes so that both results meet the same
 * text.
 */
#include "platform/Md5.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct KnownAnswer {
  // Carries its own length, so an input can hold NUL bytes.
  std::string input;
  const char* hex;
};

const std::vector<KnownAnswer> kKnownAnswers = {
    // RFC 1321 test suite
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {"0", "cfcd208495d565ef66e7dff9f98764da"},
    // Binary input: NUL bytes are data, not the end of the text.
    {std::string(1, '\0'), "93b885adfe0da089cdf634904fd59f71"},
    {std::string("a\0b\0", 4), "aa3a791e273bce9cf4a2a7caa9028b36"},
};

std::string ToHex(const std::array<uint8_t, 16>& digest) {
  std::string hex;
  for (uint8_t b : digest) {
    char two[3];
    // The zero padding keeps two digits for small bytes: 0x0c gives "0c", the start of the answer
    // for "a".
    std::snprintf(two, sizeof two, "%02x", b);
    hex += two;
  }
  return hex;
}

TEST(Md5, KnownAnswersAsHexAndAsDigest) {
  for (const KnownAnswer& k : kKnownAnswers) {
    SCOPED_TRACE(testing::PrintToString(k.input));
    EXPECT_EQ(platform::Md5Hex(k.input), k.hex);
    EXPECT_EQ(ToHex(platform::Md5Digest(k.input)), k.hex);
  }
}

}  // namespace
