#include "screen/TextDraw.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Picture.h"
#include "platform/TextPainter.h"
#include "screen/VerticalJP.h"

namespace {
// Its own names, apart from the other files of a unity build.
namespace textdrawtest {

using platform::Color;
using platform::TextPainter;
using namespace TextRenderingLib;

const Color kInk{255, 255, 255};
const Color kEdge{0, 0, 0};
const Color kDisabled{96, 96, 96};

// Where the routines put their text matters here, not the pixels: the painter only notes what
// it is asked to draw.
struct Call {
  std::string text;
  double x = 0;
  double y = 0;
  TextPainter::Look look;
};

platform::Picture& Nowhere() {
  static platform::Picture none;
  return none;
}

class Recorder : public TextPainter {
 public:
  Recorder() : TextPainter(Nowhere()) { TextFont = "IPAMincho"; }
  void Draw(std::string_view text, double x, double y, const Look& look) override {
    calls.push_back({std::string(text), x, y, look});
  }
  std::vector<Call> calls;
};

// The text box's top left and the character's position in it: the character's drawing point
// is (kX, kY).
constexpr int32_t kBoxX = 100, kBoxY = 200, kDrawX = 10, kDrawY = 30;
constexpr double kX = kBoxX + kDrawX, kY = kBoxY + kDrawY;

StyledChar Char(std::string_view text, int32_t size = 24, int32_t style = 0) {
  StyledChar c;
  c.Text = text;
  c.TextSize = size;
  c.tStyle = style;
  c.tColor = kInk;
  c.tShadow = kEdge;
  c.DrawX = kDrawX;
  c.DrawY = kDrawY;
  return c;
}

StyledChar WithRuby(StyledChar c, int32_t rbLen, std::string_view ruby) {
  c.RbLen = rbLen;
  c.RbStr = ruby;
  return c;
}

using Routine = std::function<void(TextPainter&, StyledChar&, int32_t dir)>;
struct NamedRoutine {
  const char* name;
  Routine draw;
};
const std::vector<NamedRoutine> kRoutines = {
    {"DrawStrTo",
     [](TextPainter& g, StyledChar& c, int32_t dir) { DrawStrTo(g, c, dir, kBoxX, kBoxY); }},
    {"DrawStrInverse",
     [](TextPainter& g, StyledChar& c, int32_t dir) { DrawStrInverse(g, c, dir, kBoxX, kBoxY); }},
    {"DrawStrDisabled",
     [](TextPainter& g, StyledChar& c, int32_t dir) {
       DrawStrDisabled(g, c, dir, kBoxX, kBoxY, kDisabled);
     }},
};

// One drawn copy relative to the drawing point, and whether it is in the edge colour.
struct Copy {
  int dx;
  int dy;
  bool edge;
};

struct EdgeCase {
  int32_t style;
  std::vector<Copy> copies;
};
// clang-format off
const std::vector<EdgeCase> kEdgeCases = {
    {0, {{0, 0, false}}},
    {1, {{1, 1, true}, {0, 0, false}}},
    {2, {{-1, -1, true}, {0, -1, true}, {1, -1, true},  // the row above
         {-1, 1, true}, {0, 1, true}, {1, 1, true},     // the row below
         {0, 0, false}}},
    {3, {{0, 0, false}}},
    {-1, {{0, 0, false}}},
};
// clang-format on

void ExpectCopies(const std::vector<Call>& calls, const std::vector<Copy>& copies, Color edge,
                  Color glyph, const std::string& what) {
  ASSERT_EQ(calls.size(), copies.size()) << what;
  for (size_t k = 0; k < copies.size(); ++k) {
    EXPECT_EQ(calls[k].x, kX + copies[k].dx) << what << " copy " << k;
    EXPECT_EQ(calls[k].y, kY + copies[k].dy) << what << " copy " << k;
    EXPECT_EQ(calls[k].look.Colour, copies[k].edge ? edge : glyph) << what << " copy " << k;
  }
}

TEST(TextDrawEdge, PlainTextDrawsItsEdgeCopiesInOrderThenTheGlyph) {
  for (const EdgeCase& e : kEdgeCases) {
    Recorder g;
    g.TextSize = 17;
    DrStrPrim(g, e.style, kEdge, kInk, "漢", int32_t(kX), int32_t(kY));
    const std::string what = "style " + std::to_string(e.style);
    ExpectCopies(g.calls, e.copies, kEdge, kInk, what);
    for (const Call& call : g.calls) {
      EXPECT_EQ(call.text, "漢") << what;
      EXPECT_EQ(call.look.Size, 17) << what;
      EXPECT_EQ(call.look.Family, "IPAMincho") << what;
      EXPECT_FALSE(call.look.Centred) << what;
    }
    EXPECT_EQ(g.ForeColor, kInk) << what;  // the pen is left at the glyph's colour
  }
}

TEST(TextDrawEdge, ShapesDrawTheSameCopiesWithTheirOwnLook) {
  for (const EdgeCase& e : kEdgeCases) {
    Recorder g;
    StyledChar c = Char("ー", 24, e.style);
    tVerticalJP(c);
    c.TextFont = "IPAPGothic";
    DrO2D(g, c, kEdge, kInk, int32_t(kX), int32_t(kY));
    const std::string what = "style " + std::to_string(e.style);
    ExpectCopies(g.calls, e.copies, kEdge, kInk, what);
    for (const Call& call : g.calls) {
      EXPECT_TRUE(call.look.Centred) << what;
      EXPECT_EQ(call.look.Family, "IPAPGothic") << what;
      EXPECT_EQ(call.look.Size, 24) << what;
      EXPECT_EQ(call.look.Rotation, 4.712389) << what;
      EXPECT_EQ(call.look.OffsetX, 20) << what;
      EXPECT_EQ(call.look.OffsetY, -11) << what;
    }
    EXPECT_EQ(c.FillColor, kInk) << what;
  }
}

TEST(DrawStr, ALineBreakDrawsNothingInAnyRoutine) {
  for (const NamedRoutine& r : kRoutines) {
    for (int32_t dir : {0, 1}) {
      Recorder g;
      g.TextSize = 9;
      StyledChar c = WithRuby(Char("\r", 24, 2), 1, "あ");
      r.draw(g, c, dir);
      EXPECT_TRUE(g.calls.empty()) << r.name << " dir " << dir;
      EXPECT_EQ(g.TextSize, 9) << r.name;
    }
  }
}

TEST(DrawStr, TheGlyphStandsAtTheBoxPlusItsPositionInItsRoutinesColours) {
  struct Case {
    const NamedRoutine& routine;
    std::vector<Copy> copies;
    Color edge;
    Color glyph;
  };
  const Case cases[] = {
      {kRoutines[0], {{1, 1, true}, {0, 0, false}}, kEdge, kInk},
      {kRoutines[1], {{1, 1, true}, {0, 0, false}}, kInk, kEdge},  // colours exchanged
      {kRoutines[2], {{0, 0, false}}, kDisabled, kDisabled},       // no shadow
  };
  for (const Case& k : cases) {
    Recorder g;
    StyledChar c = Char("漢", 24, 1);
    k.routine.draw(g, c, 0);
    ExpectCopies(g.calls, k.copies, k.edge, k.glyph, k.routine.name);
    for (const Call& call : g.calls) {
      EXPECT_EQ(call.look.Size, 24) << k.routine.name;
      EXPECT_FALSE(call.look.Centred) << k.routine.name;
    }
    EXPECT_EQ(g.TextSize, 24) << k.routine.name;
    EXPECT_EQ(g.ForeColor, k.glyph) << k.routine.name;
  }
}

TEST(DrawStr, AnAdjustedGlyphIsDrawnAsAShapeInThePaintersFont) {
  struct Case {
    const NamedRoutine& routine;
    size_t copies;
    Color fill;
  };
  const Case cases[] = {
      {kRoutines[0], 7, kInk}, {kRoutines[1], 7, kEdge}, {kRoutines[2], 1, kDisabled}};
  for (const Case& k : cases) {
    Recorder g;
    StyledChar c = Char("ょ", 24, 2);
    tVerticalJP(c);
    k.routine.draw(g, c, 1);
    ASSERT_EQ(g.calls.size(), k.copies) << k.routine.name;
    const Call& glyph = g.calls.back();
    EXPECT_EQ(glyph.x, kX) << k.routine.name;
    EXPECT_EQ(glyph.y, kY) << k.routine.name;
    EXPECT_TRUE(glyph.look.Centred) << k.routine.name;
    EXPECT_EQ(glyph.look.OffsetX, 14) << k.routine.name;
    EXPECT_DOUBLE_EQ(glyph.look.OffsetY, -2.4) << k.routine.name;
    EXPECT_EQ(glyph.look.Family, "IPAMincho") << k.routine.name;
    EXPECT_EQ(glyph.look.Colour, k.fill) << k.routine.name;
    EXPECT_EQ(c.TextFont, "IPAMincho") << k.routine.name;  // copied from the painter
    EXPECT_EQ(c.FillColor, k.fill) << k.routine.name;
  }
}

// A ruby character as drawn: relative to the base's drawing point, and whether as a shape.
struct RubyDraw {
  std::string text;
  int dx;
  int dy;
  bool shape = false;
};

struct RubyCase {
  const char* name;
  int32_t dir;
  int32_t size;
  int32_t rbLen;
  const char* ruby;
  int rubySize;
  std::vector<RubyDraw> draws;
};

void ExpectRuby(const RubyCase& k, const std::vector<Call>& calls, Color colour) {
  ASSERT_EQ(calls.size(), k.draws.size() + 1) << k.name;
  EXPECT_EQ(calls[0].x, kX) << k.name;  // the base first, where it stands
  EXPECT_EQ(calls[0].y, kY) << k.name;
  for (size_t i = 0; i < k.draws.size(); ++i) {
    const Call& call = calls[i + 1];
    const RubyDraw& want = k.draws[i];
    EXPECT_EQ(call.text, want.text) << k.name << " ruby " << i;
    EXPECT_EQ(call.x, kX + want.dx) << k.name << " ruby " << i;
    EXPECT_EQ(call.y, kY + want.dy) << k.name << " ruby " << i;
    EXPECT_EQ(call.look.Size, k.rubySize) << k.name << " ruby " << i;
    EXPECT_EQ(call.look.Centred, want.shape) << k.name << " ruby " << i;
    EXPECT_EQ(call.look.Colour, colour) << k.name << " ruby " << i;
  }
}

// Worked by hand: rs = size \ 2; span = size x RbLen - rs x L; horizontal ruby i at
// x' + span \ 2 + rs x (i - 1) on y' - size; vertical at x' + size + 1 on
// y' + span \ 2 - rs + rs x (i - 1); divisions toward zero.
// clang-format off
const std::vector<RubyCase> kRubyCases = {
    {"three over two", 0, 24, 2, "あいう", 12,
     {{"あ", 6, -24}, {"い", 18, -24}, {"う", 30, -24}}},
    {"three over two, vertical", 1, 24, 2, "あいう", 12,
     {{"あ", 25, -6}, {"い", 25, 6}, {"う", 25, 18}}},
    {"longer than its base", 0, 24, 1, "あいう", 12,
     {{"あ", -6, -24}, {"い", 6, -24}, {"う", 18, -24}}},
    {"size 29: span -13 halves to -6", 0, 29, 1, "あいう", 14,
     {{"あ", -6, -29}, {"い", 8, -29}, {"う", 22, -29}}},
    {"size 25: ruby size 12", 0, 25, 2, "あいう", 12,
     {{"あ", 7, -25}, {"い", 19, -25}, {"う", 31, -25}}},
    {"size 25, vertical", 1, 25, 2, "あいう", 12,
     {{"あ", 26, -5}, {"い", 26, 7}, {"う", 26, 19}}},
    {"odd negative span, vertical", 1, 25, 1, "あいう", 12,
     {{"あ", 26, -17}, {"い", 26, -5}, {"う", 26, 7}}},
    // The small kana becomes a shape at x' + size, its own offsets doing the rest.
    {"small kana in vertical ruby", 1, 24, 1, "きょ", 12,
     {{"き", 25, -12}, {"ょ", 24, 0, true}}},
    {"bracket in vertical ruby", 1, 24, 1, "「あ", 12,
     {{"﹁", 25, -12}, {"あ", 25, 0}}},
};
// clang-format on

TEST(DrawStrRuby, StandsAboveOrBesideItsBaseAsWorkedByHand) {
  for (const RubyCase& k : kRubyCases) {
    Recorder g;
    StyledChar c = WithRuby(Char("漢", k.size), k.rbLen, k.ruby);
    DrawStrTo(g, c, k.dir, kBoxX, kBoxY);
    ExpectRuby(k, g.calls, kInk);
    EXPECT_EQ(g.TextSize, k.rubySize) << k.name;  // left at the ruby's size
  }
}

TEST(DrawStrRuby, SmallKanaOfAVerticalRubyGetTheirOwnAdjustment) {
  Recorder g;
  StyledChar c = WithRuby(Char("漢"), 1, "きょ");
  DrawStrTo(g, c, 1, kBoxX, kBoxY);
  ASSERT_EQ(g.calls.size(), 3u);
  const TextPainter::Look& kana = g.calls[2].look;
  EXPECT_EQ(kana.OffsetX, 7);  // nearest(12 x 0.6)
  EXPECT_DOUBLE_EQ(kana.OffsetY, -1.2);
  EXPECT_EQ(kana.Family, "IPAMincho");
  EXPECT_EQ(kana.Size, 12);
}

TEST(DrawStrRuby, CarriesTheCharactersEdgeAndInverseExchangesItsColours) {
  struct Case {
    const NamedRoutine& routine;
    Color edge;
    Color glyph;
  };
  for (const Case& k : {Case{kRoutines[0], kEdge, kInk}, Case{kRoutines[1], kInk, kEdge}}) {
    for (int32_t dir : {0, 1}) {
      Recorder g;
      StyledChar c = WithRuby(Char("漢", 24, 1), 2, "あいう");
      k.routine.draw(g, c, dir);
      // Base and three ruby characters, each a shadow then the glyph.
      ASSERT_EQ(g.calls.size(), 8u) << k.routine.name;
      for (size_t i = 0; i < g.calls.size(); i += 2) {
        const Call& shadow = g.calls[i];
        const Call& glyph = g.calls[i + 1];
        EXPECT_EQ(shadow.look.Colour, k.edge) << k.routine.name << " " << i;
        EXPECT_EQ(glyph.look.Colour, k.glyph) << k.routine.name << " " << i;
        EXPECT_EQ(shadow.x, glyph.x + 1) << k.routine.name << " " << i;
        EXPECT_EQ(shadow.y, glyph.y + 1) << k.routine.name << " " << i;
      }
    }
  }
}

// Worked by hand: half = size / 2 exactly; span = size x RbLen - half x L, truncated;
// horizontal: the whole ruby at x' + span \ 2 on y' - size; vertical: character i at
// x' + size + 1 on trunc(y' + trunc(span \ 2 - half) + half x (i - 1)).
// clang-format off
const std::vector<RubyCase> kDisabledRubyCases = {
    {"three over two", 0, 24, 2, "あいう", 12,
     {{"あいう", 6, -24}}},
    {"three over two, vertical", 1, 24, 2, "あいう", 12,
     {{"あ", 25, -6}, {"い", 25, 6}, {"う", 25, 18}}},
    {"size 25: half 12.5", 0, 25, 2, "あいう", 12,
     {{"あいう", 6, -25}}},
    {"size 25, vertical", 1, 25, 2, "あいう", 12,
     {{"あ", 26, -6}, {"い", 26, 6}, {"う", 26, 19}}},
    {"span -12.5 truncated", 0, 25, 1, "あいう", 12,
     {{"あいう", -6, -25}}},
    {"span -12.5 truncated, vertical", 1, 25, 1, "あいう", 12,
     {{"あ", 26, -18}, {"い", 26, -6}, {"う", 26, 7}}},
    {"odd negative span", 0, 26, 1, "あいう", 13,
     {{"あいう", -6, -26}}},
    {"odd negative span, vertical", 1, 26, 1, "あいう", 13,
     {{"あ", 27, -19}, {"い", 27, -6}, {"う", 27, 7}}},
    // No adjustment: the small kana and the bracket stay plain text as written.
    {"small kana, vertical", 1, 24, 1, "きょ", 12,
     {{"き", 25, -12}, {"ょ", 25, 0}}},
    {"bracket, vertical", 1, 24, 1, "「あ", 12,
     {{"「", 25, -12}, {"あ", 25, 0}}},
};
// clang-format on

TEST(DrawStrDisabled, DrawsRubyOnceInTheDisabledColourAsWorkedByHand) {
  for (const RubyCase& k : kDisabledRubyCases) {
    for (bool shape : {false, true}) {
      Recorder g;
      StyledChar c = WithRuby(Char("漢", k.size, 2), k.rbLen, k.ruby);
      c.IsO2D = shape;
      DrawStrDisabled(g, c, k.dir, kBoxX, kBoxY, kDisabled);
      ExpectRuby(k, g.calls, kDisabled);
      ASSERT_FALSE(g.calls.empty());
      EXPECT_EQ(g.calls[0].look.Centred, shape) << k.name;
      EXPECT_EQ(g.calls[0].look.Colour, kDisabled) << k.name;
    }
  }
}

}  // namespace textdrawtest
}  // namespace
