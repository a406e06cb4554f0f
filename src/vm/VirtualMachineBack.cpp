#include <algorithm>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrText.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

// The back-log walk: pages back through the running bank to the instruction that opens a
// page and decodes the text instructions of one page again, executing nothing else.

using namespace Opcodes;

namespace {

// A page cannot be walked back across a jump, an anchor or a choice.
bool IsBarrier(uint16_t op) {
  return op == kJump || op == kAnchor || op == kChooseButton || op == kChooseLine;
}

std::string Refusal() {
  return Globals::RAM ? Globals::RAM->TEXT->BackLogError : PrText().BackLogError;
}

// The window's style in the back-log colours.
CSStext BackLogStyle(const CSStext& style, const PrText& text) {
  CSStext copy = TextRenderingLib::CSSNewCopyFrom(style);
  copy.fColor = text.BackLogColor;
  copy.fShadow = text.BackLogShadow;
  return copy;
}

// An empty page whose next characters take the back-log colour and the style's size.
void ClearForBackLog(ObjTxtLayer& window, const CSStext& sizeFrom, const PrText& text) {
  window.mCLS();
  window.Seq.TmpColor = text.BackLogColor;
  window.Seq.TmpSize = sizeFrom.fSize;
}

}  // namespace

int32_t VirtualMachine::PageOpener(int32_t start) {
  const ScenBank& bank = SNA.sMain();
  for (int32_t at = start - 1; at >= 0; --at) {
    const uint16_t op = SNA.GetOp(bank, at);
    if (IsBarrier(op)) {
      // Only a barrier right below the start refuses; one further down opens the page.
      return at == start - 1 ? kNoOpener : at;
    }
    if (op == kClearPages) return at;
  }
  return -1;
}

bool VirtualMachine::PageBehind() { return tLine >= 1 && PageOpener(tLine) != kNoOpener; }

int32_t VirtualMachine::ReadBackFrom() {
  const ScenBank& bank = SNA.sMain();
  for (int32_t end = tLine; end >= 1;) {
    const int32_t opener = PageOpener(end);
    if (opener == kNoOpener) return -1;
    for (int32_t at = std::max(opener, 0); at < end; ++at) {
      const uint16_t op = SNA.GetOp(bank, at);
      if (op == kBodyText || op == kNameText) return end;
    }
    // Only a page's clear leads to the page before; an anchor, a jump, a choice or the
    // bank's first instruction ends the walk.
    if (opener < 0 || SNA.GetOp(bank, opener) != kClearPages) return -1;
    end = opener;
  }
  return -1;
}

std::string VirtualMachine::ExeBack() {
  if (!PageBehind()) return Refusal();
  tLine = std::max(PageOpener(tLine), 0);
  return "";
}

void VirtualMachine::GetMesText() {
  if (!Globals::SCR || !Globals::RAM) return;
  const PrText& text = *Globals::RAM->TEXT;
  ObjTxtLayer& body = Globals::SCR->LT[0];
  ObjTxtLayer& name = Globals::SCR->LT[1];
  const CSStext bodyStyle = BackLogStyle(body.CSS, text);
  ClearForBackLog(body, body.CSS, text);
  const CSStext& nameFrom = name.IsNil() ? body.CSS : name.CSS;
  const CSStext nameStyle = BackLogStyle(nameFrom, text);
  ClearForBackLog(name, nameFrom, text);
  name.Ena = false;
  const ScenBank& bank = SNA.sMain();
  // The walk never reads past the bank, even when the back log was opened at its end.
  for (const int32_t count = bank.Count(); tLine < count;) {
    const uint16_t op = SNA.GetOp(bank, tLine);
    if (op == kClearPages) return;
    if (op == kBodyText) {
      Dec.Txt(bank, &body.Seq, bodyStyle);
    } else if (op == kNameText) {
      name.Ena = true;
      Dec.Txt(bank, &name.Seq, nameStyle);
    }
    if (++tLine > Back.EntryTruePtr) return;
  }
}
