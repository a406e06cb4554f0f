// The text-style settings that the message windows, layer texts, button labels and the
// default style share: the sub byte of the instruction names the field.
#include "screen/CSStext.h"
#include "screen/TextSequence.h"
#include "vm/VirtualMachine.h"

namespace {

struct IntField {
  uint8_t sub;
  int32_t CSStext::*field;
};

constexpr IntField kIntFields[] = {
    {0xC1, &CSStext::fStyle}, {0xC4, &CSStext::fSpacing}, {0xC5, &CSStext::lHeight},
    {0xC6, &CSStext::AlignH}, {0xC7, &CSStext::AlignV},   {0xC9, &CSStext::lBreak},
    {0xD0, &CSStext::pLeft},  {0xD1, &CSStext::pTop},     {0xD2, &CSStext::pRight},
    {0xD3, &CSStext::pBottom},
};

}  // namespace

bool VirtualMachine::mCoreCSS(uint16_t op, CSStext& style, TextSequence* seq) {
  const ScenBank& bank = SNA.sMain();
  const uint8_t sub = uint8_t(op);
  switch (sub) {
    case 0xC0:
      style.fSize = Dec.Int(bank);
      if (seq) seq->TmpSize = style.fSize;
      return true;
    case 0xC2:
      style.fColor = Dec.Col(bank);
      if (seq) seq->TmpColor = style.fColor;
      return true;
    case 0xC3: style.fShadow = Dec.Col(bank); return true;
    case 0xC8:
      // A direction brings its own alignment across the line: later settings may change it.
      style.Dir = Dec.Int(bank);
      style.AlignV = style.Dir == 1 ? 0 : 2;
      return true;
    default: break;
  }
  for (const IntField& f : kIntFields) {
    if (f.sub != sub) continue;
    style.*f.field = Dec.Int(bank);
    return true;
  }
  return false;
}
