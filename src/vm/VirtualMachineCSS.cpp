// The text-style instructions shared by every owner of styled text: the message windows,
// layer texts, button labels and the default style. The sub byte names the field.

#include <cstdint>

#include "screen/CSStext.h"
#include "screen/TextSequence.h"
#include "vm/VirtualMachine.h"

namespace {

enum StyleSub : uint8_t {
  kFontSize = 0xC0,
  kFontStyle = 0xC1,
  kColour = 0xC2,
  kShadow = 0xC3,
  kSpacing = 0xC4,
  kLineHeight = 0xC5,
  kAlignH = 0xC6,
  kAlignV = 0xC7,
  kDirection = 0xC8,
  kLineBreak = 0xC9,
  kPadLeft = 0xD0,
  kPadTop = 0xD1,
  kPadRight = 0xD2,
  kPadBottom = 0xD3,
};

constexpr int32_t kVertical = 1;
// Across the line: vertical text sits centred in its column, horizontal text on its baseline.
constexpr int32_t kAlignVerticalText = 0;
constexpr int32_t kAlignHorizontalText = 2;

// The integer field of the style that a sub byte sets; none for the colours and unknown subs.
int32_t* IntField(CSStext& style, uint8_t sub) {
  switch (sub) {
    case kFontSize: return &style.fSize;
    case kFontStyle: return &style.fStyle;
    case kSpacing: return &style.fSpacing;
    case kLineHeight: return &style.lHeight;
    case kAlignH: return &style.AlignH;
    case kAlignV: return &style.AlignV;
    case kDirection: return &style.Dir;
    case kLineBreak: return &style.lBreak;
    case kPadLeft: return &style.pLeft;
    case kPadTop: return &style.pTop;
    case kPadRight: return &style.pRight;
    case kPadBottom: return &style.pBottom;
    default: return nullptr;
  }
}

}  // namespace

// Text already laid out keeps its size and colour: only what is appended next follows.
bool VirtualMachine::mCoreCSS(uint16_t op, CSStext& style, TextSequence* seq) {
  const uint8_t sub = uint8_t(op & 0xFF);
  const ScenBank& bank = SNA.sMain();
  if (sub == kColour || sub == kShadow) {
    const platform::Color colour = Dec.Col(bank);
    (sub == kColour ? style.fColor : style.fShadow) = colour;
    if (sub == kColour && seq) seq->TmpColor = colour;
    return true;
  }
  int32_t* field = IntField(style, sub);
  if (!field) return false;
  *field = Dec.Int(bank);
  if (sub == kFontSize && seq) seq->TmpSize = style.fSize;
  if (sub == kDirection) {
    style.AlignV = style.Dir == kVertical ? kAlignVerticalText : kAlignHorizontalText;
  }
  return true;
}
