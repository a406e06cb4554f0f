#include "screen/TextDraw.h"

#include <array>
#include <span>
#include <string>

#include "lib/Utf8.h"
#include "screen/VerticalJP.h"

namespace TextRenderingLib {

namespace {

using platform::Color;
using platform::TextPainter;

// Positions are formed wide and wrapped to 32 bits as the layout's are, so that no position or
// size a scenario sets can overflow.
int32_t I32(int64_t v) { return static_cast<int32_t>(v); }

struct Shift {
  int32_t dx;
  int32_t dy;
};
constexpr std::array<Shift, 1> kShadow = {{{1, 1}}};
// The rows above and below only: a copy shifted only sideways would thicken the glyph's
// vertical strokes instead of outlining them.
constexpr std::array<Shift, 6> kOutline = {{{-1, -1}, {0, -1}, {1, -1}, {-1, 1}, {0, 1}, {1, 1}}};

std::span<const Shift> EdgeOf(int32_t style) {
  if (style == 1) return kShadow;
  if (style == 2) return kOutline;
  return {};
}

// The edge copies of the style in `edge`, then the glyph in `glyph`; drawAt(colour, x, y)
// draws one copy.
template <typename DrawAt>
void WithEdge(int32_t style, Color edge, Color glyph, int32_t x, int32_t y, DrawAt drawAt) {
  for (const Shift& s : EdgeOf(style)) drawAt(edge, I32(int64_t(x) + s.dx), I32(int64_t(y) + s.dy));
  drawAt(glyph, x, y);
}

bool IsLineBreak(const StyledChar& c) { return !c.Text.empty() && c.Text[0] == '\r'; }

// Calls each(ch) with every character of the text in turn.
template <typename Each>
void ForEachChar(std::string_view s, Each each) {
  for (size_t at = 0; at < s.size();) {
    const std::string_view ch = Utf8::CharAt(s, at);
    at += ch.size();
    each(ch);
  }
}

int64_t CharCount(std::string_view s) {
  int64_t n = 0;
  ForEachChar(s, [&](std::string_view) { ++n; });
  return n;
}

struct Point {
  int32_t x;
  int32_t y;
};

// Sets the painter to the character's size and gives the character's drawing point for a text
// box at (x, y).
Point Prepare(TextPainter& g, const StyledChar& c, int32_t x, int32_t y) {
  g.TextSize = c.TextSize;
  return {I32(int64_t(x) + c.DrawX), I32(int64_t(y) + c.DrawY)};
}

// The ruby's extent along the line less that of its base characters: how far the ruby is
// pulled in (positive) or pushed out (negative) against the base.
int32_t RubySpan(const StyledChar& c, int64_t rubySize, int64_t rubyChars) {
  return I32(int64_t(c.TextSize) * c.RbLen - rubySize * rubyChars);
}

// A ruby character beside vertical text gets the same vertical adjustment as its base would.
void DrawVerticalRubyChar(TextPainter& g, const StyledChar& c, std::string_view ch, int32_t rs,
                          Color edge, Color glyph, int32_t xr, int32_t yi) {
  StyledChar t;
  t.Text = ch;
  t.TextSize = rs;
  t.tStyle = c.tStyle;
  tVerticalJP(t);
  if (t.IsO2D) {
    t.TextFont = g.TextFont;
    DrO2D(g, t, edge, glyph, xr, yi);
  } else {
    DrStrPrim(g, c.tStyle, edge, glyph, t.Text, I32(int64_t(xr) + 1), yi);
  }
}

// (x, y) is the base's drawing point in the painter.
void DrawRuby(TextPainter& g, const StyledChar& c, int32_t dir, int32_t x, int32_t y, Color edge,
              Color glyph) {
  const int32_t rs = c.TextSize / 2;
  g.TextSize = rs;
  const std::string_view ruby = c.RbStr;
  const int32_t half = RubySpan(c, rs, CharCount(ruby)) / 2;
  const int32_t xr = I32(int64_t(x) + c.TextSize);
  const int32_t yr = I32(int64_t(y) - c.TextSize);
  int64_t along = half;       // from the base's start to the ruby character's
  if (dir == 1) along -= rs;  // vertical: the first baseline is one ruby size higher
  ForEachChar(ruby, [&](std::string_view ch) {
    if (dir == 1) {
      DrawVerticalRubyChar(g, c, ch, rs, edge, glyph, xr, I32(int64_t(y) + along));
    } else {
      DrStrPrim(g, c.tStyle, edge, glyph, ch, I32(int64_t(x) + along), yr);
    }
    along += rs;
  });
}

// DrawStrTo in the given colours: DrawStrInverse is the same with the two exchanged.
void DrawStyled(TextPainter& g, StyledChar& c, int32_t dir, int32_t x, int32_t y, Color edge,
                Color glyph) {
  if (IsLineBreak(c)) return;
  const Point at = Prepare(g, c, x, y);
  if (c.IsO2D) {
    c.TextFont = g.TextFont;
    DrO2D(g, c, edge, glyph, at.x, at.y);
  } else {
    DrStrPrim(g, c.tStyle, edge, glyph, c.Text, at.x, at.y);
  }
  if (c.RbLen > 0) DrawRuby(g, c, dir, at.x, at.y, edge, glyph);
}

TextPainter::Look ShapeLook(const StyledChar& c) {
  TextPainter::Look look;
  look.Family = c.TextFont;
  look.Size = c.TextSize;
  look.Colour = c.FillColor;
  look.Rotation = c.Rotation;
  look.OffsetX = c.X;
  look.OffsetY = c.Y;
  look.Centred = true;
  // A small kana stands in its cell on its whole em box, so that its offsets take it to the
  // upper right of the cell: on the baseline, the descent would leave it low in the cell. A
  // comma or full stop, whose ink lies by the baseline, and a turned character, which runs
  // along the column about the middle of its baseline, keep the baseline.
  look.OnBoxBottom = TextRenderingLib::IsSmallKana(c.Text);
  return look;
}

void DrawShape(TextPainter& g, StyledChar& c, Color fill, int32_t x, int32_t y) {
  c.FillColor = fill;
  g.Draw(c.Text, x, y, ShapeLook(c));
}

// Positions of the disabled ruby use half the base's size exactly, so an odd size puts the
// ruby half a pixel further than DrawStrTo does before the whole is taken.
void DrawDisabledRuby(TextPainter& g, const StyledChar& c, int32_t dir, int32_t x, int32_t y) {
  g.TextSize = c.TextSize / 2;
  const double half = c.TextSize / 2.0;
  const std::string_view ruby = c.RbStr;
  const int64_t span = int64_t(double(c.TextSize) * c.RbLen - half * double(CharCount(ruby)));
  const int64_t pulled = span / 2;
  if (dir != 1) {
    g.DrawString(ruby, I32(int64_t(x) + pulled), I32(int64_t(y) - c.TextSize));
    return;
  }
  const int32_t xr = I32(int64_t(x) + c.TextSize + 1);
  double along = double(int64_t(double(pulled) - half));  // truncated, as the span is
  ForEachChar(ruby, [&](std::string_view ch) {
    g.DrawString(ch, xr, I32(int64_t(double(y) + along)));
    along += half;
  });
}

}  // namespace

void DrawStrTo(TextPainter& g, StyledChar& c, int32_t dir, int32_t x, int32_t y) {
  DrawStyled(g, c, dir, x, y, c.tShadow, c.tColor);
}

void DrawStrInverse(TextPainter& g, StyledChar& c, int32_t dir, int32_t x, int32_t y) {
  DrawStyled(g, c, dir, x, y, c.tColor, c.tShadow);
}

void DrawStrDisabled(TextPainter& g, StyledChar& c, int32_t dir, int32_t x, int32_t y,
                     Color disabled) {
  if (IsLineBreak(c)) return;
  const Point at = Prepare(g, c, x, y);
  g.ForeColor = disabled;  // the ruby's colour too, whether or not the glyph is a shape
  if (c.IsO2D) {
    c.TextFont = g.TextFont;
    DrawShape(g, c, disabled, at.x, at.y);
  } else {
    g.DrawString(c.Text, at.x, at.y);
  }
  if (c.RbLen > 0) DrawDisabledRuby(g, c, dir, at.x, at.y);
}

void DrStrPrim(TextPainter& g, int32_t style, Color edge, Color glyph, std::string_view text,
               int32_t x, int32_t y) {
  WithEdge(style, edge, glyph, x, y, [&](Color colour, int32_t px, int32_t py) {
    g.ForeColor = colour;
    g.DrawString(text, px, py);
  });
}

void DrO2D(TextPainter& g, StyledChar& c, Color edge, Color glyph, int32_t x, int32_t y) {
  WithEdge(c.tStyle, edge, glyph, x, y,
           [&](Color colour, int32_t px, int32_t py) { DrawShape(g, c, colour, px, py); });
}

}  // namespace TextRenderingLib
