#include "screen/TextLayout.h"

#include <algorithm>
#include <string>

#include "lib/FontsLib.h"
#include "lib/StringLib.h"
#include "screen/VerticalJP.h"

namespace TextRenderingLib {

namespace {

// The font whose ascent the original shortened: lines measured with it stand higher by a
// tenth of their height plus one pixel. Only this exact name, not "Osaka−等幅".
constexpr std::string_view kOsaka = "Osaka";

// Sums are formed wide and brought back to 32 bits the way the original's integers wrapped,
// so that no box, padding or spacing a scenario sets can overflow.
int32_t LayoutI32(int64_t v) { return static_cast<int32_t>(v); }

bool IsVertical(const CSStext& style) { return style.Dir == 1; }

bool IsLayoutLineBreak(const StyledChar& c) { return !c.Text.empty() && c.Text[0] == '\r'; }

}  // namespace

void TSeqCalcPos(TextSequence& seq, const CSStext& style, std::string_view hangSet,
                 int32_t width, int32_t height) {
  const bool vertical = IsVertical(style);
  int32_t st = 0;
  seq.LineHeightMax = style.fSize;
  if (vertical) {
    seq.LineWidth = LayoutI32(int64_t(height) - style.pTop - style.pBottom);
    seq.PtrX = seq.IndentX0;
    seq.PtrY = LayoutI32(int64_t(width) - style.pRight - seq.IndentY - style.lHeight);
  } else {
    seq.LineWidth = LayoutI32(int64_t(width) - style.pLeft - style.pRight);
    seq.PtrX = seq.IndentX0;
    seq.PtrY = LayoutI32(int64_t(style.pTop) + seq.IndentY + style.lHeight);
  }
  // LineFeeded keeps what the previous layout of these characters left.

  const int32_t n = int32_t(seq.Char.size()) - 1;
  for (int32_t i = 0; i <= n; ++i) {
    StyledChar& c = seq.Char[size_t(i)];
    const int32_t size = c.TextSize;
    if (vertical) {
      c.DrawY = LayoutI32(int64_t(seq.PtrX) + size);
      c.DrawX = seq.PtrY;
      tVerticalJP(c);
    } else {
      c.DrawX = seq.PtrX;
      c.DrawY = seq.PtrY;
    }

    if (IsLayoutLineBreak(c)) {
      const bool atLineStart = seq.PtrX == seq.IndentX || seq.PtrX == seq.IndentX0;
      if (atLineStart && !seq.LineFeeded) {
        seq.LineFeeded = true;  // absorbed: the line it would open is already open
      } else {
        if (i > 0) {
          const StyledChar& before = seq.Char[size_t(i - 1)];
          c.DrawX = before.DrawX;
          c.DrawY = before.DrawY;
        }
        tCalcPosCR(seq, style, st, i);
      }
      continue;
    }

    seq.LineFeeded = false;
    if (seq.LineHeightMax < size) seq.LineHeightMax = size;
    // A ruby needs half the base's size above it: size x 1.5, truncated.
    const int64_t withRuby = int64_t(size) + size / 2;
    if (seq.LineHeightMax < withRuby && style.lHeight < withRuby && c.RbLen > 0) {
      seq.LineHeightMax = LayoutI32(withRuby);
    }
    seq.PtrX = LayoutI32(int64_t(seq.PtrX) + size + style.fSpacing);
    const std::string& next = i < n ? seq.Char[size_t(i + 1)].Text : c.Text;
    if (seq.LineWidth < seq.PtrX) {
      tCalcPosCR(seq, style, st, i);  // this character already ends beyond the line
    } else if (LayoutI32(int64_t(seq.LineWidth) - size) < seq.PtrX && style.lBreak == 0 &&
               !StringLib::StrExists(hangSet, next)) {
      tCalcPosCR(seq, style, st, i);  // another of this size would not fit
    }
  }
  if (st <= n) tCalcPosAlign(seq, style, st, n);
}

void tCalcPosCR(TextSequence& seq, const CSStext& style, int32_t& st, int32_t i) {
  tCalcPosAlign(seq, style, st, i);
  const int32_t step = std::max(seq.LineHeightMax, style.lHeight);
  seq.PtrY = IsVertical(style) ? LayoutI32(int64_t(seq.PtrY) - step) : LayoutI32(int64_t(seq.PtrY) + step);
  st = LayoutI32(int64_t(i) + 1);
  seq.LineHeightMax = style.fSize;
  seq.PtrX = seq.IndentX;
}

void tCalcPosAlign(TextSequence& seq, const CSStext& style, int32_t first, int32_t last) {
  const bool vertical = IsVertical(style);
  int32_t m = seq.LineHeightMax;

  // Horizontal lines stand on their baseline: the line's height less the ascent of its font.
  int32_t descent = 0;
  if (!vertical) {
    int32_t ascent = FontsLib::GetAscent(seq.DrawFont, m);
    if (StringLib::StrCmp(seq.DrawFont, kOsaka)) ascent = LayoutI32(int64_t(ascent) - m / 10 - 1);
    descent = LayoutI32(int64_t(m) - ascent);
  }

  // PtrX is the pen after the line's last character, its letter spacing included.
  const int32_t room = LayoutI32(int64_t(seq.LineWidth) - seq.PtrX);
  int32_t along = 0;
  if (style.AlignH == 0) {
    along = room / 2;
  } else if (style.AlignH == 2) {
    along = room;
  }

  // The line is at least the line height; the descent stays measured at its own height.
  if (m < style.lHeight) {
    seq.LineHeightMax = style.lHeight;
    m = style.lHeight;
  }

  const int32_t from = std::max(first, 0);
  const int32_t to = std::min(last, int32_t(seq.Char.size()) - 1);
  for (int32_t k = from; k <= to; ++k) {
    StyledChar& c = seq.Char[size_t(k)];
    const int32_t slack = LayoutI32(int64_t(m) - c.TextSize);
    int32_t across = 0;
    if (style.AlignV == 0) {
      across = slack / 2;
    } else if (style.AlignV == 1) {
      across = slack;
    }
    if (vertical) {
      c.DrawX = LayoutI32(int64_t(c.DrawX) + across);
      c.DrawY = LayoutI32(int64_t(c.DrawY) + along + style.pTop);
    } else {
      c.DrawX = LayoutI32(int64_t(c.DrawX) + along + style.pLeft);
      c.DrawY = LayoutI32(int64_t(c.DrawY) - across - descent);
    }
  }
}

}  // namespace TextRenderingLib
