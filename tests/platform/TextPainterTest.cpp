#include "platform/TextPainter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/Picture.h"

namespace {

using platform::Color;
using platform::Picture;
using platform::TextPainter;

constexpr int kPainterSide = 100;
const Color kPainterWhite{255, 255, 255};
const Color kPainterBlack{0, 0, 0};
const Color kPainterRed{255, 0, 0};
constexpr uint32_t kPainterOpaqueWhite = 0xffffffffu;
constexpr double kPainterQuarter = 1.5707963267948966;

TextPainter::Look LookOf(int size, Color colour = kPainterRed, std::string family = "IPAGothic") {
  TextPainter::Look look;
  look.Family = std::move(family);
  look.Size = size;
  look.Colour = colour;
  return look;
}

Picture Drawn(std::string_view text, double x, double y, const TextPainter::Look& look,
              Color background = kPainterWhite) {
  Picture p = Picture::Create(kPainterSide, kPainterSide, background);
  TextPainter g(p);
  g.Draw(text, x, y, look);
  return p;
}

bool SamePixels(const Picture& a, const Picture& b) {
  for (int y = 0; y < kPainterSide; ++y)
    for (int x = 0; x < kPainterSide; ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

// The smallest box holding every pixel that is not the background; right and bottom excluded.
struct Ink {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  int count = 0;
};
Ink InkOf(const Picture& p, uint32_t background = kPainterOpaqueWhite) {
  Ink ink;
  for (int y = 0; y < kPainterSide; ++y) {
    for (int x = 0; x < kPainterSide; ++x) {
      if (p.Pixel(x, y) == background) continue;
      ++ink.count;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  }
  return ink;
}

TEST(TextPainter, AGlyphIsItsColourWhereItCoversAndLeavesTheRestOfThePictureAlone) {
  // A full-width square of size 40, the left end of its baseline at (20, 60): its ink lies in
  // its advance (20 to 60) and between its ascent and descent (an eighth of the size below).
  const Picture p = Drawn("■", 20, 60, LookOf(40));
  EXPECT_EQ(p.Pixel(40, 45), 0xffff0000u);  // the square's middle
  const Ink ink = InkOf(p);
  EXPECT_GT(ink.count, 400);
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 60);
  EXPECT_GE(ink.top, 60 - 40);
  EXPECT_LE(ink.bottom, 60 + 5 + 1);
}

TEST(TextPainter, DrawStringUsesTheCurrentSettings) {
  Picture p = Picture::Create(kPainterSide, kPainterSide, kPainterWhite);
  TextPainter g(p);
  g.TextFont = "IPAMincho";
  g.TextSize = 30;
  g.ForeColor = kPainterRed;
  g.DrawString("永", 10, 50);
  EXPECT_TRUE(SamePixels(p, Drawn("永", 10, 50, LookOf(30, kPainterRed, "IPAMincho"))));
  EXPECT_FALSE(SamePixels(p, Drawn("永", 10, 50, LookOf(30, kPainterRed, "IPAGothic"))));
}

TEST(TextPainter, AFamilyThatIsNotInstalledDrawsInIPAGothic) {
  // The Latin letter tells the fonts apart: the platform's own fallback would draw it in a
  // Latin font.
  const Picture missing = Drawn("Aあ", 10, 50, LookOf(30, kPainterRed, "No Such Family Velkor"));
  EXPECT_TRUE(SamePixels(missing, Drawn("Aあ", 10, 50, LookOf(30))));
  EXPECT_FALSE(SamePixels(missing, Drawn("Aあ", 10, 50, LookOf(30, kPainterRed, "DejaVu Sans"))));
}

TEST(TextPainter, PlacementMovesTheGlyphAsTheLookSays) {
  TextPainter::Look centred = LookOf(24);
  centred.Centred = true;
  TextPainter::Look offset = LookOf(24);
  offset.OffsetX = 10;
  offset.OffsetY = -5;
  // A full-width character of size 24 has an advance of 24: centred, it starts 12 left.
  EXPECT_TRUE(SamePixels(Drawn("漢", 42, 40, centred), Drawn("漢", 30, 40, LookOf(24))));
  EXPECT_TRUE(SamePixels(Drawn("漢", 20, 50, offset), Drawn("漢", 30, 45, LookOf(24))));
  TextPainter::Look bold = LookOf(24);
  bold.Bold = true;
  EXPECT_GT(InkOf(Drawn("漢", 20, 50, bold)).count, InkOf(Drawn("漢", 20, 50, LookOf(24))).count);
}

TEST(TextPainter, RotationTurnsClockwiseAboutTheDrawingPoint) {
  // A long-vowel mark centred on (50, 50) lies above the point as a horizontal bar; a quarter
  // turn clockwise brings it to the right of the point as a vertical bar, three quarters to
  // the left.
  struct Case {
    double rotation;
    bool upright;  // a vertical bar
    int side;      // -1 left of the point, 0 above it, 1 right of it
  };
  for (const Case& k : {Case{0, false, 0}, Case{kPainterQuarter, true, 1}, Case{3 * kPainterQuarter, true, -1}}) {
    TextPainter::Look look = LookOf(40);
    look.Centred = true;
    look.Rotation = k.rotation;
    const Ink ink = InkOf(Drawn("ー", 50, 50, look));
    const std::string what = "rotation " + std::to_string(k.rotation);
    ASSERT_GT(ink.count, 0) << what;
    EXPECT_EQ(ink.bottom - ink.top > ink.right - ink.left, k.upright) << what;
    const bool onItsSide = k.side == 0   ? ink.bottom <= 50
                           : k.side == 1 ? ink.left >= 50
                                         : ink.right <= 50;
    EXPECT_TRUE(onItsSide) << what;
  }
}

TEST(TextPainter, StandingOnItsBoxRaisesTheTextByItsDescentAndTurnsWithIt) {
  // Our fonts descend between an eighth and a quarter of the size below the baseline: on the
  // bottom of its box the glyph stands that much higher, or, turned a quarter clockwise, that
  // much further right.
  for (const double rotation : {0.0, kPainterQuarter}) {
    TextPainter::Look onBaseline = LookOf(40);
    onBaseline.Centred = true;
    onBaseline.Rotation = rotation;
    TextPainter::Look onBox = onBaseline;
    onBox.OnBoxBottom = true;
    const Ink base = InkOf(Drawn("漢", 50, 60, onBaseline));
    const Ink box = InkOf(Drawn("漢", 50, 60, onBox));
    ASSERT_GT(base.count, 0);
    const int raised = rotation == 0 ? base.top - box.top : box.left - base.left;
    const int across = rotation == 0 ? box.left - base.left : box.top - base.top;
    EXPECT_GE(raised, 40 / 8) << rotation;
    EXPECT_LE(raised, 40 / 4) << rotation;
    EXPECT_EQ(across, 0) << rotation;
  }
}

TEST(TextPainter, AVerticalFormTheFontLacksIsItsBracketTurnedInItsCell) {
  // "﹁" in the square cell of size 40 whose baseline starts at (30, 60) is "「" turned a
  // quarter clockwise about the middle of the cell: with an ascent of 7/8 and a descent of
  // 1/8 of the size, (50, 45). A point (x, y) of the upright bracket goes to
  // (50 - (y - 45), 45 + (x - 50)), so its ink box turns with it. Whether the form is missing
  // is the font's own affair: other installed fonts that have it change nothing.
  ASSERT_FALSE(TextPainter::FontHas(LookOf(40), "﹁"));
  ASSERT_TRUE(TextPainter::FontHas(LookOf(40), "「"));
  const Ink upright = InkOf(Drawn("「", 30, 60, LookOf(40)));
  const Ink turned = InkOf(Drawn("﹁", 30, 60, LookOf(40)));
  ASSERT_GT(upright.count, 0);
  // Not the empty box of a missing glyph: as much ink as the bracket itself.
  EXPECT_NEAR(turned.count, upright.count, upright.count / 10);
  EXPECT_NEAR(turned.left, 50 - (upright.bottom - 45), 2);
  EXPECT_NEAR(turned.right, 50 - (upright.top - 45), 2);
  EXPECT_NEAR(turned.top, 45 + (upright.left - 50), 2);
  EXPECT_NEAR(turned.bottom, 45 + (upright.right - 50), 2);
}

TEST(TextPainter, TextIsBlendedOverThePictureByItsCoverage) {
  // Red over black keeps the coverage in the red channel; over white it takes the coverage out
  // of the green one: the two add up to 255 wherever the glyph touches.
  const Picture onBlack = Drawn("漢", 20, 60, LookOf(40), kPainterBlack);
  const Picture onWhite = Drawn("漢", 20, 60, LookOf(40), kPainterWhite);
  int partial = 0;
  for (int y = 0; y < kPainterSide; ++y) {
    for (int x = 0; x < kPainterSide; ++x) {
      const int red = int(onBlack.Pixel(x, y) >> 16 & 0xff);
      const int green = int(onWhite.Pixel(x, y) >> 8 & 0xff);
      ASSERT_EQ(red + green, 255) << x << "," << y;
      if (red > 0 && red < 255) ++partial;
    }
  }
  EXPECT_GT(partial, 0);  // the edges are anti-aliased
}

TEST(TextPainter, NothingOutsideThePictureIsTouchedWhateverThePlaceOrSize) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    double x, y;
    int size;
    double offsetX;
    bool draws;
  };
  const Case cases[] = {
      {"over the top left corner", -10, 20, 40, 0, true},
      {"over the bottom right corner", 80, 110, 40, 0, true},
      {"far outside", 1e6, -1e6, 40, 0, false},
      {"at the integer limits", INT_MAX, INT_MIN, 40, 0, false},
      {"larger than the picture", -2000, 3000, 5000, 0, true},
      {"size 0", 20, 50, 0, 0, false},
      {"infinite offset", 20, 50, 24, inf, false},
  };
  for (const Case& k : cases) {
    Picture p = Picture::Create(kPainterSide, kPainterSide, kPainterWhite);
    p.SetMask(Picture::Create(kPainterSide, kPainterSide, Color{128, 128, 128}));
    TextPainter g(p);
    TextPainter::Look look = LookOf(k.size);
    look.OffsetX = k.offsetX;
    g.Draw("■", k.x, k.y, look);
    EXPECT_EQ(InkOf(p).count > 0, k.draws) << k.name;
    EXPECT_EQ(p.MaskAt(50, 50), 128) << k.name;  // the mask is not the painter's
  }
  Picture none;
  TextPainter g(none);
  g.Draw("漢", 10, 10, LookOf(24));  // a null picture is nothing to draw on
  EXPECT_TRUE(none.IsNull());
}

TEST(TextPainter, ItsInkHoldsEveryPixelItChanged) {
  struct Case {
    const char* name;
    double x, y, rotation;
    int size;
  };
  const Case cases[] = {
      {"plain", 20, 60, 0, 30},
      {"turned a quarter", 50, 20, kPainterQuarter, 30},
      {"over the top left corner", -10, 20, 0, 40},
      {"two calls", 10, 30, 0, 20},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Picture p = Picture::Create(kPainterSide, kPainterSide, kPainterWhite);
    TextPainter g(p);
    EXPECT_TRUE(g.Ink.Empty());
    TextPainter::Look look = LookOf(k.size);
    look.Rotation = k.rotation;
    g.Draw("漢g", k.x, k.y, look);
    if (std::string_view(k.name) == "two calls") g.Draw("W", 60, 90, look);
    const Ink changed = InkOf(p);
    ASSERT_GT(changed.count, 0);
    EXPECT_LE(g.Ink.Left, changed.left);
    EXPECT_LE(g.Ink.Top, changed.top);
    EXPECT_GE(g.Ink.Right, changed.right);
    EXPECT_GE(g.Ink.Bottom, changed.bottom);
    // Within the picture.
    EXPECT_GE(g.Ink.Left, 0);
    EXPECT_GE(g.Ink.Top, 0);
    EXPECT_LE(g.Ink.Right, kPainterSide);
    EXPECT_LE(g.Ink.Bottom, kPainterSide);
  }
  Picture p = Picture::Create(kPainterSide, kPainterSide, kPainterWhite);
  TextPainter g(p);
  g.Draw("漢", 1e6, 1e6, LookOf(24));  // off the picture: no ink
  EXPECT_TRUE(g.Ink.Empty());
}

}  // namespace
