/*
 * Feeds byte strings to ExprToken::Parse and compares the tokens that come back, in order.
 * Payloads come from the asmb writers, or from raw bytes for forms those don't write. Malformed or
 * cut input is expected to give fewer tokens, not an error.
 */
#include "vm/ExprToken.h"

#include <gtest/gtest.h>

#include "support/ScenarioAsm.h"

namespace {

using std::string_literals::operator""s;
using Kind = ExprToken::Kind;

ExprToken T(Kind kind, int32_t value, std::string text = {}) { return {kind, value, text}; }

TEST(ExprToken, ParsesEveryKindAndWidth) {
  const std::string payload = asmb::Int(7) + asmb::Int(200) + asmb::Int(-32768) +
                              asmb::Int(-1) + asmb::Text("あ") + asmb::LocalInt(200) +
                              asmb::GlobalInt(3) + asmb::LocalText(70000) +
                              asmb::GlobalText(5) + asmb::System(0xFFFF) + asmb::Op('^');
  // Numbers and variable indexes go into the value and leave the text empty; literals and
  // operators go into the text and leave the value 0.
  const std::vector<ExprToken> want = {
      T(Kind::Integer, 7),        T(Kind::Integer, 200),    T(Kind::Integer, -32768),
      T(Kind::Integer, -1),       T(Kind::Text, 0, "あ"),   T(Kind::LocalInt, 200),
      T(Kind::GlobalInt, 3),      T(Kind::LocalText, 70000), T(Kind::GlobalText, 5),
      T(Kind::System, 0xFFFF),    T(Kind::Operator, 0, "^"),
  };
  EXPECT_EQ(ExprToken::Parse(payload), want);
}

TEST(ExprToken, ReadsTheFormsTheWriterNeverUses) {
  // The one-byte form is unsigned; the two-byte form is signed.
  EXPECT_EQ(ExprToken::Parse("\x80\xC8"s), (std::vector{T(Kind::Integer, 200)}));
  EXPECT_EQ(ExprToken::Parse("\x81\x00\x80"s), (std::vector{T(Kind::Integer, -32768)}));
  // A 32768-byte literal behind the two-byte length.
  const auto big = ExprToken::Parse("\x89\x00\x80"s + std::string(32768, 'x'));
  ASSERT_EQ(big.size(), 1u);
  // The length bytes 00 80 count 32768, though as a two-byte integer they mean -32768: this length
  // is unsigned.
  EXPECT_EQ(big[0].Text.size(), 32768u);
}

TEST(ExprToken, EmptyLiteralsAndStrayBytesGiveNoToken) {
  EXPECT_TRUE(ExprToken::Parse("\x88\x00"s).empty());
  EXPECT_TRUE(ExprToken::Parse(""s).empty());
  // Parsing goes on past 00 92 41, which give no token, and reads 80 05 as 5.
  EXPECT_EQ(ExprToken::Parse("\x00\x92\x41\x80\x05\x88\x00"s),
            (std::vector{T(Kind::Integer, 5)}));
}

TEST(ExprToken, TruncatedTokensEndTheStream) {
  const std::string whole = asmb::Int(1) + asmb::Text("abc") + asmb::Int(100000) +
                            asmb::LocalText(300) + asmb::System(0x4900);
  for (size_t n = 0; n < whole.size(); ++n) {
    const auto tokens = ExprToken::Parse(whole.substr(0, n));
    const auto all = ExprToken::Parse(whole);
    // Has to come first and be fatal: std::equal reads tokens.size() elements of all, and would
    // run past its end if a cut gave more tokens.
    ASSERT_LE(tokens.size(), all.size()) << n;
    EXPECT_TRUE(std::equal(tokens.begin(), tokens.end(), all.begin())) << n;
  }
  EXPECT_TRUE(ExprToken::Parse("\x8B\xFF\xFF\xFF\xFF" "abc"s).empty());  // negative length
  EXPECT_TRUE(ExprToken::Parse("\x88\x05" "abc"s).empty());  // length past the end
}

}  // namespace
