#include <array>

#include "app/Globals.h"
#include "screen/ScreenMgr.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

// The text-style sub-opcodes shared by every group with styled text, and the default style
// (group 0xA7) that layers and buttons copy.

using namespace Opcodes;

namespace {

struct IntField {
  uint8_t sub;
  int32_t CSStext::*field;
};

constexpr std::array<IntField, 12> kIntFields = {{
    {kStyleSize, &CSStext::fSize},
    {kStyleLook, &CSStext::fStyle},
    {kStyleSpacing, &CSStext::fSpacing},
    {kStyleLineHeight, &CSStext::lHeight},
    {kStyleAlignH, &CSStext::AlignH},
    {kStyleAlignV, &CSStext::AlignV},
    {kStyleDirection, &CSStext::Dir},
    {kStyleLineBreak, &CSStext::lBreak},
    {kStylePadLeft, &CSStext::pLeft},
    {kStylePadTop, &CSStext::pTop},
    {kStylePadRight, &CSStext::pRight},
    {kStylePadBottom, &CSStext::pBottom},
}};

int32_t CSStext::* IntFieldOf(uint8_t sub) {
  for (const IntField& f : kIntFields) {
    if (f.sub == sub) return f.field;
  }
  return nullptr;
}

}  // namespace

bool VirtualMachine::mCoreCSS(uint8_t sub, CSStext& style, TextSequence* seq) {
  const ScenBank& bank = SNA.sMain();
  if (sub == kStyleColor || sub == kStyleShadow) {
    platform::Color& field = sub == kStyleColor ? style.fColor : style.fShadow;
    field = Dec.Col(bank);
    // Text appended from now on takes the colour; text already laid out keeps its own.
    if (seq && sub == kStyleColor) seq->TmpColor = field;
    return true;
  }
  int32_t CSStext::*field = IntFieldOf(sub);
  if (!field) return false;
  // Each number is kept as a save keeps it, so that a load shows the text as it was played.
  style.*field = CSStext::Kept(field, Dec.Int(bank));
  if (seq && sub == kStyleSize) seq->TmpSize = style.fSize;
  // A direction brings its usual alignment across the line; a vertical alignment wanted
  // with it must come after it.
  if (sub == kStyleDirection) style.AlignV = style.Dir == 1 ? 0 : 2;
  return true;
}

bool VirtualMachine::StyleOp(uint16_t op, CSStext& style, TextSequence* seq) {
  return mCoreCSS(uint8_t(op), style, seq) ? mNext() : Undefined(op);
}

bool VirtualMachine::mCoreCSSDefault(uint16_t op) {
  const uint8_t sub = uint8_t(op);
  if (!Globals::SCR || !mCoreCSS(sub, Globals::SCR->CSS, nullptr)) return Undefined(op);
  ScreenMgr& screen = *Globals::SCR;
  // The direction is the one default that reaches the message windows' own styles.
  if (sub == kStyleDirection) {
    for (ObjTxtLayer& window : screen.LT) {
      window.CSS.Dir = screen.CSS.Dir;
      window.CSS.AlignV = screen.CSS.AlignV;
    }
  }
  return mNext();
}
