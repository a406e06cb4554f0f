/*
 * Checks a store of named integers ("%" names) and texts ("$" names), each kind numbered from 0 in
 * order of creation. A name is first turned into an index by vIndex; assignments and conditions
 * then work on that index with numeric operation codes and report trouble as a returned message.
 * The store is also written as two binary blocks: one of names with values, which decoding merges
 * into a store, and one of names alone, which replaces what the store held. The helpers build
 * stores and lay out blocks by hand, so that damaged and cut blocks can be compared with
 * well-formed ones.
 */
#include "vm/Var.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "files/RecordBlock.h"
#include "lib/EncodingLib.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace vartest {

// The values block of a store that fits.
std::string Encoded(const Var& v) {
  // A refusal is recorded as a failure here but does not stop the caller, which goes on with
  // whatever the block holds.
  std::string block;
  EXPECT_EQ(v.SaveEncode(block), "");
  return block;
}

using std::string_literals::operator""s;
using Strings = std::vector<std::string>;

// Both ends of the integer range show whether a result wraps or saturates: kMax plus 1 wraps to
// kMin, while a power too large stops at kMax.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A store whose variables are created in the order given, with these values.
Var Store(const std::vector<std::pair<std::string, int32_t>>& ints,
          const std::vector<std::pair<std::string, std::string>>& strs = {}) {
  // vIndex may grow the vector, but operator[] runs only after its argument is evaluated, so the
  // element is looked up in the grown vector. Names in `ints` must start with "%" and those in
  // `strs` with "$", and be legal: a refused name gives -1, which is no usable index.
  Var v;
  for (const auto& [name, value] : ints) v.vInt[size_t(v.vIndex(name, true))] = value;
  for (const auto& [name, value] : strs) v.vStr[size_t(v.vIndex(name, true))] = value;
  return v;
}

// Each cast keeps the low byte of the shifted value, lowest byte first, and the braces make a
// string of exactly four bytes, zeros included: 4 becomes 04 00 00 00.
std::string Le32(uint32_t v) {
  return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// A values block laid out by hand from raw entry texts, for entries the encoder never writes.
// Its length field is left 0: decoding must not depend on it.
std::string ValuesBlock(const Strings& ints, const Strings& strs) {
  // The s suffix keeps both zero bytes; as a plain literal the text would end at the first one and
  // the block would lack its length field.
  std::string block = "\0\0"s;
  for (const Strings* entries : {&ints, &strs}) {
    // A count is stored as the last index, so two entries give 1, and an empty list wraps to FF FF
    // FF FF.
    block += Le32(uint32_t(entries->size()) - 1);
    for (const std::string& e : *entries) block += Le32(uint32_t(e.size())) + EncodingLib::EnStr(e);
  }
  return block;
}

// --- Names -------------------------------------------------------------------------------

TEST(VarIndex, RefusesNamesWithOperatorCharacters) {
  // The last name has no sigil and is still refused, so the character check comes before the look
  // at the sigil; a plain "x" passes without an error.
  for (const char* name : {"%a+b", "$x(1)", "%a*b", "%a-b", "$a/b", "%l:1", "%)", "a-b"}) {
    Var v;
    EXPECT_EQ(v.vIndex(name, true), -1) << name;
    EXPECT_EQ(v.Err, name + " には変数名に使えない文字が含まれてます"s);
    EXPECT_TRUE(v.vInt.empty() && v.vStr.empty()) << name;
  }
}

// A failed lookup gives -1 and a message but adds nothing to the store, so the later creation
// still gets index 0.
TEST(VarIndex, UnknownNameWithoutCreateIsAnError) {
  Var v;
  EXPECT_EQ(v.vIndex("%x", false), -1);
  EXPECT_EQ(v.Err, "変数 %x は定義されていません");
  EXPECT_EQ(v.vIndex("$x", false), -1);
  EXPECT_EQ(v.Err, "変数 $x は定義されていません");
  EXPECT_TRUE(v.vInt.empty() && v.vStr.empty());
  // The next successful call clears the error.
  EXPECT_EQ(v.vIndex("%x", true), 0);
  EXPECT_EQ(v.Err, "");
}

// A legal name without "%" or "$" gives 0 and no error, yet creates nothing. As 0 is also the
// index of a first variable, the result alone does not prove that a variable exists.
TEST(VarIndex, NameWithoutSigilIsNoVariable) {
  for (const char* name : {"x", "", "!g", "#a"}) {
    Var v;
    v.Err = "stale";
    EXPECT_EQ(v.vIndex(name, true), 0) << name;
    EXPECT_EQ(v.Err, "") << name;
    EXPECT_TRUE(v.vInt.empty() && v.vStr.empty() && v.IntKeys().empty()) << name;
  }
}

// Keys lose the sigil but keep "!" and their case, so "%!g", "%g" and "%A" are separate from each
// other and from "%a".
TEST(VarIndex, CreatesInOrderAndFindsByteExactKeys) {
  Var v;
  const char* names[] = {"%a", "%!g", "%g", "%A", "%変数"};
  for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(v.vIndex(names[i], true), i) << names[i];
  EXPECT_EQ(v.IntKeys(), (Strings{"a", "!g", "g", "A", "変数"}));
  EXPECT_EQ(v.vInt, (std::vector<int32_t>(5, 0)));
  // Found again, with or without create, without growing.
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(v.vIndex(names[i], true), i);
    EXPECT_EQ(v.vIndex(names[i], false), i);
  }
  EXPECT_EQ(v.vInt.size(), 5u);
  // Texts are numbered on their own and start empty.
  EXPECT_EQ(v.vIndex("$a", true), 0);
  // "a" already exists as an integer, but the text "a" got index 0 and "!a" follows with 1: the
  // sigil picks which numbering applies.
  EXPECT_EQ(v.vIndex("$!a", true), 1);
  EXPECT_EQ(v.vStr, (Strings{"", ""}));
  EXPECT_EQ(v.StrKeys(), (Strings{"a", "!a"}));
}

// --- Assignment ----------------------------------------------------------------------------

TEST(VarCalcInt, OperatorTable) {
  // The codes are 0 set, 1 add, 2 subtract, 3 multiply, 4 rounded division, 5 power, 6 truncating
  // division and 7 remainder.
  struct Case { int32_t v, op, x, want; };
  // Codes 4 and 6 part at the edge: kMin divided by -1 is 2147483648, which code 4 saturates to
  // kMax and code 6 wraps to kMin. They also round differently: 8 / 3 is 2.67 and gives 3 under
  // code 4, while 7 / 2 is 3.5 and gives 3 under code 6.
  const Case cases[] = {
      {5, 0, 9, 9},       {5, 1, 9, 14},      {5, 2, 9, -4},      {6, 3, 7, 42},
      // Real division rounded to nearest, halves away from zero.
      {7, 4, 3, 2},       {8, 4, 3, 3},       {-8, 4, 3, -3},     {5, 4, 2, 3},
      {-5, 4, 2, -3},     {7, 4, -2, -4},     {kMin, 4, -1, kMax}, {kMin, 4, 1, kMin},
      // Real power, truncated toward zero and saturated.
      {2, 5, 10, 1024},   {2, 5, -1, 0},      {-2, 5, -1, 0},     {2, 5, 40, kMax},
      {2, 5, 31, kMax},   {-2, 5, 31, kMin},  {-2, 5, 33, kMin},  {-3, 5, 3, -27},
      {0, 5, 0, 1},       {0, 5, -1, kMax},   {9, 5, 0, 1},
      // Truncating division and its remainder, which takes the sign of v.
      {7, 6, 2, 3},       {-7, 6, 2, -3},     {7, 6, -2, -3},     {7, 7, 3, 1},
      {-7, 7, 2, -1},     {7, 7, -2, 1},      {kMin, 6, -1, kMin}, {kMin, 7, -1, 0},
      // Two's complement wrapping.
      {kMax, 1, 1, kMin}, {kMin, 2, 1, kMax}, {5, 2, kMin, kMin + 5},
      {65536, 3, 65536, 0}, {kMax, 3, 2, -2}, {kMin, 3, -1, kMin},
      // Unknown codes change nothing.
      {5, 8, 9, 5},       {5, -1, 9, 5},      {5, 11, 9, 5},
  };
  for (const Case& c : cases) {
    // The variable under test sits at index 1 behind a zero, so a write to the wrong element shows
    // up in the comparison of the whole vector.
    Var v = Store({{"%z", 0}, {"%a", c.v}});
    EXPECT_EQ(v.CalcInt(c.op, 1, c.x), "") << c.v << " op" << c.op << " " << c.x;
    EXPECT_EQ(v.vInt, (std::vector<int32_t>{0, c.want})) << c.v << " op" << c.op << " " << c.x;
  }
}

// The three codes that divide return a message for a zero operand before anything is stored, so 17
// stays.
TEST(VarCalcInt, DivisionByZeroIsRefusedAndLeavesTheValue) {
  for (int32_t op : {4, 6, 7}) {
    Var v = Store({{"%a", 17}});
    EXPECT_EQ(v.CalcInt(op, 0, 0), "0での除算が発生しました") << op;
    EXPECT_EQ(v.vInt[0], 17) << op;
  }
  // Zero is fine for the other codes.
  for (int32_t op : {0, 1, 2, 3, 5}) {
    Var v = Store({{"%a", 17}});
    EXPECT_EQ(v.CalcInt(op, 0, 0), "") << op;
  }
}

// Only 0 (set) and 1 (append) change a text. Other codes leave it alone and still return no error.
TEST(VarCalcStr, SetAppendOrNothing) {
  struct Case { const char* v; int32_t op; const char *x, *want; };
  const Case cases[] = {
      {"ab", 0, "x", "x"},   {"ab", 0, "", ""},       {"ab", 1, "cd", "abcd"},
      {"", 1, "漢字", "漢字"}, {"ab", 2, "cd", "ab"},   {"ab", -1, "cd", "ab"},
  };
  for (const Case& c : cases) {
    Var v = Store({}, {{"$z", "-"}, {"$s", c.v}});
    EXPECT_EQ(v.CalcStr(c.op, 1, c.x), "");
    EXPECT_EQ(v.vStr, (Strings{"-", c.want})) << c.v << " op" << c.op << " " << c.x;
  }
}

// --- Conditions ----------------------------------------------------------------------------

TEST(VarIfInt, ComparesTheVariableOnTheLeft) {
  // The codes are 0 equal, 11 different, 12 greater, 13 less, 14 at most and 15 at least, with the
  // variable on the left: 12 with 4 asks 5 > 4. Any other code listed gives false without an
  // error, even 1 with an equal operand.
  struct Case { int32_t cmp, x; bool want; };
  const Case cases[] = {  // the variable holds 5
      {0, 5, true},   {0, 4, false},  {11, 4, true},  {11, 5, false}, {12, 4, true},
      {12, 5, false}, {12, 6, false}, {13, 6, true},  {13, 5, false}, {13, 4, false},
      {14, 5, true},  {14, 6, true},  {14, 4, false}, {15, 5, true},  {15, 4, true},
      {15, 6, false}, {1, 5, false},  {10, 5, false}, {16, 4, false}, {-1, 5, false},
  };
  const Var v = Store({{"%z", 0}, {"%a", 5}});
  for (const Case& c : cases) {
    // Starting from the opposite of the wanted answer makes a call that never writes its result
    // fail.
    bool result = !c.want;
    EXPECT_EQ(v.IfInt(c.cmp, 1, c.x, result), "");
    EXPECT_EQ(result, c.want) << "cmp " << c.cmp << " x " << c.x;
  }
}

// Texts are compared byte by byte over their full length, so a trailing zero byte makes them
// different. Codes 12 to 15 give false even where an ordering would hold, such as 14 with the same
// text.
TEST(VarIfStr, OnlyEqualityAndDifferenceAreKnown) {
  struct Case { int32_t cmp; std::string x; bool want; };
  const Case cases[] = {  // the variable holds "abc"
      {0, "abc", true},    {0, "ABC", false},    {0, "abc\0"s, false}, {0, "", false},
      {11, "abd", true},   {11, "abc", false},   {12, "abb", false},   {13, "abd", false},
      {14, "abc", false},  {15, "abc", false},   {1, "abc", false},
  };
  const Var v = Store({}, {{"$z", ""}, {"$s", "abc"}});
  for (const Case& c : cases) {
    bool result = !c.want;
    EXPECT_EQ(v.IfStr(c.cmp, 1, c.x, result), "");
    EXPECT_EQ(result, c.want) << "cmp " << c.cmp << " x " << testing::PrintToString(c.x);
  }
}

// --- Bad indexes ---------------------------------------------------------------------------

TEST(VarBounds, BadIndexNamesTheOperationAndTheLastIndex) {
  // The message ends in the index asked for and the last valid one, so 7/3 means index 7 in a
  // store of four. `condition` marks the calls that write `result`.
  struct Case { std::function<std::string(Var&)> call; const char* want; bool condition; };
  // The lambdas capture this variable by reference, so it is declared before them and set again
  // ahead of each call.
  bool result = true;
  // The conditions asked would hold for any value at a good index.
  const Case cases[] = {
      {[](Var& v) { return v.CalcInt(0, 7, 1); }, "範囲外エラー (Variant:CalcInt:7/3)", false},
      {[](Var& v) { return v.CalcInt(4, 4, 0); }, "範囲外エラー (Variant:CalcInt:4/3)", false},
      {[](Var& v) { return v.CalcInt(1, -1, 1); }, "範囲外エラー (Variant:CalcInt:-1/3)", false},
      {[](Var& v) { return v.CalcStr(0, 2, "x"); }, "範囲外エラー (Variant:CalcStr:2/1)", false},
      {[](Var& v) { return v.CalcStr(1, kMin, "x"); },
       "範囲外エラー (Variant:CalcStr:-2147483648/1)", false},
      {[&](Var& v) { return v.IfInt(15, 4, kMin, result); }, "範囲外エラー (Variant:IfInt:4/3)",
       true},
      {[&](Var& v) { return v.IfStr(11, -3, "none", result); },
       "範囲外エラー (Variant:IfStr:-3/1)", true},
      {[&](Var& v) { return v.IfStr(11, 2, "none", result); }, "範囲外エラー (Variant:IfStr:2/1)",
       true},
  };
  for (const Case& c : cases) {
    // Four integers and two texts give the last indexes 3 and 1 seen in the messages. The division
    // case has index 4 and divisor 0 and must report the index, so the range is checked first.
    Var v = Store({{"%a", 1}, {"%b", 2}, {"%c", 3}, {"%d", 4}}, {{"$a", "x"}, {"$b", "y"}});
    result = true;
    EXPECT_EQ(c.call(v), c.want);
    // A failed condition has to write false, while a failed assignment leaves the true set above.
    EXPECT_EQ(result, !c.condition) << c.want;  // a failed condition never holds
    EXPECT_EQ(v.vInt, (std::vector<int32_t>{1, 2, 3, 4})) << c.want;
    EXPECT_EQ(v.vStr, (Strings{"x", "y"})) << c.want;
  }
  // The last index itself is in range.
  Var v = Store({{"%a", 1}, {"%b", 2}, {"%c", 3}, {"%d", 4}}, {{"$a", "x"}, {"$b", "y"}});
  EXPECT_EQ(v.CalcInt(1, 3, 1), "");
  // Appending "z" to "y" leaves "yz", which the next condition relies on. `result` is false from
  // the last case, so the call itself must set it to true.
  EXPECT_EQ(v.CalcStr(1, 1, "z"), "");
  EXPECT_EQ(v.IfStr(0, 1, "yz", result), "");
  EXPECT_TRUE(result);
}

// With nothing stored the last index is -1, so even index 0 is out of range.
TEST(VarBounds, EmptyStoreReportsLastIndexMinusOne) {
  Var v;
  bool result = true;
  EXPECT_EQ(v.CalcInt(0, 0, 1), "範囲外エラー (Variant:CalcInt:0/-1)");
  EXPECT_EQ(v.CalcStr(0, 0, "x"), "範囲外エラー (Variant:CalcStr:0/-1)");
  EXPECT_EQ(v.IfInt(0, 0, 0, result), "範囲外エラー (Variant:IfInt:0/-1)");
  EXPECT_EQ(v.IfStr(0, 0, "", result), "範囲外エラー (Variant:IfStr:0/-1)");
  // Texts and integers are counted apart.
  Var ints = Store({{"%a", 1}});
  EXPECT_EQ(ints.CalcStr(0, 0, "x"), "範囲外エラー (Variant:CalcStr:0/-1)");
}

// --- Values block --------------------------------------------------------------------------

TEST(VarValuesBlock, EmptyStoreIsTenBytes) {
  // The first two bytes are the total length, themselves included: 2 + 4 + 4 = 10. Each count is a
  // last index, here -1.
  EXPECT_EQ(Encoded(Var()), "\x0A\x00\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s);
}

// Entry bytes are XORed with a key taken from the entry's length: "%" is 0x25, and 0x25 XOR 4 is
// 0x21, "!". The counts are last indexes, so two integers are written as 1 and one text as 0.
TEST(VarValuesBlock, KnownBytes) {
  const Var v = Store({{"%a", -12}, {"%!g", 7}}, {{"$s", "hi"}});
  // "%a=-12" has 6 bytes: key 6 AND 0xA5 = 4, so % a = - 1 2 -> ! e 9 ) 5 6.
  // "%!g=7" and "$s=hi" have 5 bytes: key 5, so % ! g = 7 -> space $ b 8 2, $ s = h i -> ! v 8 m l.
  // Total 2 + 4 + (4 + 6) + (4 + 5) + 4 + (4 + 5) = 38 = 0x26.
  const std::string want =
      "\x26\x00" "\x01\x00\x00\x00"
      "\x06\x00\x00\x00" "!e9)56" "\x05\x00\x00\x00" " $b82"
      "\x00\x00\x00\x00" "\x05\x00\x00\x00" "!v8ml"s;
  EXPECT_EQ(Encoded(v), want);
}

TEST(VarValuesBlock, ABlockBeyondSixteenBitsIsRefused) {
  // 2 + 4 (no integers) + 4 (one text) + 4 + 3 + n bytes: 65535 fits, 65536 does not.
  std::string block = "stale";
  // The 17 bytes are 2 for the length, 4 for each of the two counts, 4 for the entry's length and
  // 3 for "$s=".
  const Var fits = Store({}, {{"$s", std::string(65535 - 17, 'q')}});
  EXPECT_EQ(fits.SaveEncode(block), "");
  EXPECT_EQ(block.substr(0, 2), "\xFF\xFF"s);
  const Var big = Store({}, {{"$s", std::string(65536 - 17, 'q')}});
  // The block still holds the bytes of the successful call, so finding it empty afterwards shows
  // that a refusal clears it.
  EXPECT_EQ(big.SaveEncode(block), "変数のデータが大きすぎてセーブできません(Variant:SaveEncode)");
  EXPECT_EQ(block, "");
}

// The values cover both ends of the range, a "=" inside a text, an empty text and a text with a
// zero byte, which survives because entries are stored with their lengths.
TEST(VarValuesBlock, RoundTripsIntoAnEmptyStore) {
  const Var v = Store({{"%a", kMin}, {"%!g", kMax}, {"%変数", 0}, {"%b", -1}},
                      {{"$s", "かな=漢字"}, {"$!t", ""}, {"$u", "a\0b"s}});
  Var back;
  back.SaveDecode(Encoded(v));
  EXPECT_EQ(back.IntKeys(), v.IntKeys());
  EXPECT_EQ(back.vInt, v.vInt);
  EXPECT_EQ(back.StrKeys(), v.StrKeys());
  EXPECT_EQ(back.vStr, v.vStr);
}

TEST(VarValuesBlock, DecodeMergesAndCreatesUnknownNames) {
  // %b is not in the block and keeps 2. Entries without "=", with the other kind's sigil, with an
  // illegal name or with no name are passed over, and decoding goes on with the next. Only the
  // first "=" separates, so "$k=x=y" gives k the text "x=y", and "$t2=" creates an empty text.
  Var v = Store({{"%a", 1}, {"%b", 2}}, {{"$t", "keep"}});
  v.SaveDecode(ValuesBlock({"%a=5", "junk", "%new=9", "$x=1", "%a+b=3", "=4"},
                           {"$k=x=y", "$t", "%y=2", "$t2="}));
  EXPECT_EQ(v.IntKeys(), (Strings{"a", "b", "new"}));
  EXPECT_EQ(v.vInt, (std::vector<int32_t>{5, 2, 9}));
  EXPECT_EQ(v.StrKeys(), (Strings{"t", "k", "t2"}));
  EXPECT_EQ(v.vStr, (Strings{"keep", "x=y", ""}));
}

TEST(VarValuesBlock, IntegerValuesReadTheLeadingNumber) {
  struct Case { const char* entry; int32_t want; };
  const Case cases[] = {
      {"%n=12", 12},   {"%n=12.9", 12},          {"%n=-3.7", -3},   {"%n=+4", 4},
      {"%n=", 0},      {"%n=abc", 0},            {"%n=7x", 7},
      {"%n=99999999999", kMax}, {"%n=-99999999999", kMin},
  };
  for (const Case& c : cases) {
    // Starting at 100 shows that an entry without a number stores 0 instead of leaving the old
    // value. Fractions are cut off toward zero and numbers out of range saturate.
    Var v = Store({{"%n", 100}});
    v.SaveDecode(ValuesBlock({c.entry}, {}));
    EXPECT_EQ(v.vInt, (std::vector<int32_t>{c.want})) << c.entry;
  }
}

TEST(VarValuesBlock, EveryPrefixDecodesTheEntriesBeforeTheCut) {
  const Var full = Store({{"%a", 3}, {"%bb", -40}}, {{"$c", "x"}, {"$dd", "yz"}});
  const std::string block = Encoded(full);
  // The loop runs from an empty block up to the whole one, so a cut falls inside the counts, the
  // lengths and the entries as well as between them.
  for (size_t n = 0; n <= block.size(); ++n) {
    Var v;
    v.SaveDecode(block.substr(0, n));
    const size_t ints = v.vInt.size(), strs = v.vStr.size();
    // These must stop the test, because the iterators below would otherwise run past the end of
    // the expected lists.
    ASSERT_LE(ints, 2u) << n;
    ASSERT_LE(strs, 2u) << n;
    EXPECT_EQ(v.IntKeys(), Strings(full.IntKeys().begin(), full.IntKeys().begin() + ints)) << n;
    EXPECT_EQ(v.vInt, std::vector<int32_t>(full.vInt.begin(), full.vInt.begin() + ints)) << n;
    EXPECT_EQ(v.vStr, Strings(full.vStr.begin(), full.vStr.begin() + strs)) << n;
    // Integers come first in the block, so a text can only have been read once both integers were.
    if (strs > 0) {
      EXPECT_EQ(ints, 2u) << n;
    }
  }
}

TEST(VarValuesBlock, DamagedCountsAndLengthsStopAtTheEnd) {
  // A huge count with one entry, a length running past the end, a negative count.
  std::string hugeCount = "\0\0"s + Le32(0x7FFFFFFF) + Le32(4) + EncodingLib::EnStr("%a=1");
  std::string longEntry = ValuesBlock({"%a=1", "%b=2"}, {"$c=3"});
  // Offset 14 skips the length field, the integer count, the first entry's length and the four
  // bytes of "%a=1".
  longEntry.replace(2 + 4 + 4 + 4, 4, Le32(0xFFFFFFFF));  // the length of "%b=2"
  const std::string negative = "\0\0"s + Le32(uint32_t(-5)) + Le32(0) + Le32(4) +
                               EncodingLib::EnStr("$c=3");
  Var a;
  a.SaveDecode(hugeCount);
  EXPECT_EQ(a.IntKeys(), (Strings{"a"}));
  EXPECT_EQ(a.vInt, (std::vector<int32_t>{1}));
  EXPECT_TRUE(a.vStr.empty());
  // A length past the end stops decoding altogether, so the intact text behind it is not read. The
  // negative count below only means no integers, and decoding goes on to the texts.
  Var b;
  b.SaveDecode(longEntry);
  EXPECT_EQ(b.IntKeys(), (Strings{"a"}));
  EXPECT_TRUE(b.vStr.empty());
  Var c;
  c.SaveDecode(negative);
  EXPECT_TRUE(c.vInt.empty());
  EXPECT_EQ(c.StrKeys(), (Strings{"c"}));
  EXPECT_EQ(c.vStr, (Strings{"3"}));
}

// The decoder tells a damaged block, and the check gives the same answer without changing the
// store: a block cut anywhere but at its end (or to its length alone) is damaged, and so is
// one whose count or entry length runs past its end.
TEST(VarValuesBlock, DamageIsReportedAndTheCheckAgrees) {
  const std::string damaged(RecordBlock::kDamaged);
  // The block has 26 bytes: 2 for the length, then for each kind 4 for the count, 4 for the
  // entry's length and 4 for the entry.
  const std::string block = Encoded(Store({{"%a", 3}}, {{"$c", "x"}}));
  struct Case {
    std::string what, bytes;
    bool whole;
  };
  std::vector<Case> cases;
  for (size_t n = 0; n <= block.size(); ++n) {
    // Two bytes, the length field alone, count as whole; 0, 1 and the cuts from 3 to 25 are
    // damaged.
    cases.push_back({"cut to " + std::to_string(n), block.substr(0, n),
                     n == 2 || n == block.size()});
  }
  std::string longEntry = block;
  // Offset 6, after the length field and the integer count, is the length of "%a=3".
  longEntry.replace(2 + 4, 4, Le32(0xFFFFFFFF));
  cases.push_back({"entry longer than the block", longEntry, false});
  std::string manyTexts = block;
  // Offset 14, just behind the only integer entry, is the text count.
  manyTexts.replace(2 + 4 + 4 + 4, 4, Le32(0x7FFFFFFF));
  cases.push_back({"more texts counted than held", manyTexts, false});
  cases.push_back({"the length field is not read", "\xFF\xFF"s + block.substr(2), true});
  for (const Case& c : cases) {
    EXPECT_EQ(Var::SavedIsWhole(c.bytes), c.whole) << c.what;
    Var v = Store({{"%a", 9}});
    EXPECT_EQ(v.SaveDecode(c.bytes), c.whole ? "" : damaged) << c.what;
  }
}

// --- Names block ---------------------------------------------------------------------------

TEST(VarNamesBlock, KnownBytes) {
  // One-byte keys are XORed with 1 AND 0xA5 = 1; two-byte keys with 2 AND 0xA5 = 0.
  struct Case { Var store; std::string want; };
  // This block has no total length and no sigils, and its key lengths take two bytes, not four.
  // Counts are again last indexes. "abc" has three bytes, and 3 AND 0xA5 is 1, so it is XORed like
  // a one-byte key and becomes "`cb".
  const Case cases[] = {
      {Var(), "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"s},
      {Store({{"%a", 1}, {"%b", 2}}, {{"$c", "v"}}),
       "\x01\x00\x00\x00" "\x01\x00\x60" "\x01\x00\x63" "\x00\x00\x00\x00" "\x01\x00\x62"s},
      {Store({{"%!g", 5}}, {{"$abc", "v"}, {"$s", ""}}),
       "\x00\x00\x00\x00" "\x02\x00!g" "\x01\x00\x00\x00" "\x03\x00`cb" "\x01\x00r"s},
  };
  for (const Case& c : cases) EXPECT_EQ(c.store.VarsEncode(), c.want);
}

TEST(VarNamesBlock, DecodeReplacesNamesAndResetsValues) {
  const Var source = Store({{"%a", 1}, {"%!g", 2}, {"%変数", 3}}, {{"$c", "v"}});
  Var v = Store({{"%old", 7}, {"%a", 8}}, {{"$old", "x"}, {"$d", "y"}});
  // Unlike the values block, this one does not merge: the old names go, and %a moves from index 1
  // to 0 and loses its 8. Values are not in the block, so the source's 1, 2 and 3 come back as 0.
  v.VarsDecode(source.VarsEncode());
  EXPECT_EQ(v.IntKeys(), (Strings{"a", "!g", "変数"}));
  EXPECT_EQ(v.vInt, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(v.StrKeys(), (Strings{"c"}));
  EXPECT_EQ(v.vStr, (Strings{""}));
  // Lookups must follow the new names too, with the old ones no longer found.
  EXPECT_EQ(v.vIndex("%変数", false), 2);
  EXPECT_EQ(v.vIndex("$c", false), 0);
  EXPECT_EQ(v.vIndex("%old", false), -1);
  EXPECT_EQ(v.vIndex("$d", false), -1);
}

TEST(VarNamesBlock, EveryPrefixDecodesTheNamesBeforeTheCut) {
  const Var full = Store({{"%a", 1}, {"%bb", 2}, {"%ccc", 3}}, {{"$d", ""}, {"$ee", ""}});
  const std::string block = full.VarsEncode();
  for (size_t n = 0; n <= block.size(); ++n) {
    // The stale names must be gone even for an empty block, so clearing does not depend on
    // readable data.
    Var v = Store({{"%stale", 1}}, {{"$stale", "x"}});
    v.VarsDecode(block.substr(0, n));
    const size_t ints = v.IntKeys().size(), strs = v.StrKeys().size();
    ASSERT_LE(ints, 3u) << n;
    ASSERT_LE(strs, 2u) << n;
    EXPECT_EQ(v.IntKeys(), Strings(full.IntKeys().begin(), full.IntKeys().begin() + ints)) << n;
    EXPECT_EQ(v.StrKeys(), Strings(full.StrKeys().begin(), full.StrKeys().begin() + strs)) << n;
    EXPECT_EQ(v.vInt, std::vector<int32_t>(ints, 0)) << n;
    EXPECT_EQ(v.vStr, Strings(strs, "")) << n;
    if (strs > 0) {
      EXPECT_EQ(ints, 3u) << n;
    }
  }
}

TEST(VarNamesBlock, HugeCountStopsAtTheEnd) {
  // The second key claims five bytes but only two follow, so just "a" (0x60 XOR 1) is taken.
  // Splitting the literal before "ab" keeps those letters from being read as further hex digits of
  // the escape.
  const std::string block = Le32(0x7FFFFFFF) + "\x01\x00\x60"s + "\x05\x00" "ab"s;
  Var v;
  v.VarsDecode(block);
  EXPECT_EQ(v.IntKeys(), (Strings{"a"}));
  EXPECT_TRUE(v.StrKeys().empty());
}

}  // namespace vartest
}  // namespace
