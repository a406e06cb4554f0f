/*
 * Checks the lookup from a command's class word to its numeric code. Main compares the whole word
 * exactly and returns 0 for anything it does not know, so 0 cannot serve as the code of a class.
 */
#include "compiler/CodeClass.h"

#include <gtest/gtest.h>

namespace {
// Its own names, apart from the other files of a unity build.
namespace codeclasstest {

TEST(CodeClass, EveryClassWordGivesItsCode) {
  struct Case { const char* word; int32_t code; };
  // Aliases share one code, as jmp and go do with 48, so code that works from the number cannot
  // tell which spelling was written.
  const Case cases[] = {
      {"layer", 128},       {"ly", 128},          {"draw", 144},        {"bgm", 112},
      {"snd", 114},         {"se", 113},          {"shake", 152},       {"flash", 153},
      {"layers", 136},      {"ls", 136},          {"animation", 138},   {"anim", 138},
      {"scroll", 139},      {"jmp", 48},          {"go", 48},           {"sell", 58},
      {"selectline", 58},   {"selline", 58},      {"selb", 59},         {"selectbutton", 59},
      {"b", 59},            {"wait", 32},         {"mesbody", 160},     {"meshead", 161},
      {"mes", 168},         {"cursor", 176},      {"text", 170},        {"txt", 170},
      {"save", 24},         {"savetext", 24},     {"savethumb", 24},    {"loadbuffer", 26},
      {"window", 224},      {"menu", 225},        {"game", 240},        {"format", 241},
      {"define", 242},      {"player", 248},
  };
  const CodeClass cg;
  for (const Case& c : cases) EXPECT_EQ(cg.Main(c.word), c.code) << c.word;
}

// The caller has already trimmed and lower-cased the word, so anything else is no class.
TEST(CodeClass, ComparisonIsExact) {
  // Near misses: other case, blanks, a cut or lengthened word, full-width letters, and b.draw,
  // whose member is not split off here.
  const char* const words[] = {
      "",     "Layer", "LAYER", " layer", "layer ", "lay",     "layerss",   "mesbodyx",
      "ldcg", "click", "select", "ezsel", "selectlines", "ｌａｙｅｒ", "b.draw",
  };
  const CodeClass cg;
  for (const char* w : words) EXPECT_EQ(cg.Main(w), 0) << w;
  // The explicit length keeps the NUL as a third character. A comparison that stopped at it would
  // take this for se and return 113.
  EXPECT_EQ(cg.Main(std::string_view("se\0", 3)), 0);
}

}  // namespace codeclasstest
}  // namespace
