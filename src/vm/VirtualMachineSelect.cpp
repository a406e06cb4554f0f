// Choices: the scenario builds the items one by one (picture buttons placed anywhere, or text
// lines inside the body message window), opens the choice and yields; the main window lets
// the player pick and resumes the machine with the chosen item's ID in ControlMgr::SelBIndex,
// and the case records that follow run only the branch of that ID.
#include <memory>
#include <string>

#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

using namespace Opcodes;

namespace {

constexpr std::string_view kNoButton = "存在しないボタンに設定しようとしてます";

bool HasManagers() { return Globals::CTL && Globals::SCR && Globals::RAM; }

// A sound that cannot be opened leaves the item silent; it is no error.
std::shared_ptr<AudioFile> OpenSound(const std::string& name) {
  return Globals::DSK ? Globals::DSK->OpenSnd(name) : nullptr;
}

}  // namespace

bool VirtualMachine::mCoreSelect(uint16_t op) {
  if (!HasManagers()) return Undefined(op);
  switch (op) {
    case kChooseButton: return StartChoice(true);
    case kBuildButton: return BuildButton();
    case kNewButton: return NewButton();
    case kChooseLine: return StartChoice(false);
    case kNewChoiceLine: return NewSelLine();
    case kChoiceCase: return ChoiceCase();
    default: return Undefined(op);
  }
}

// A save point after the choice records its own line; until then a save made during the
// choice resumes where the choice's first item was recorded, and builds it again.
// A choice none of whose items was built (each written under a condition that did not hold)
// has nothing to offer: waiting there would hold the game for a click that can choose
// nothing. The game goes on past it as past a choice whose answer has no case: no ID is
// chosen, so every case skips. Nothing is shown and nothing is waited for, so the skip and
// auto modes run on as past any line that does not wait.
bool VirtualMachine::StartChoice(bool buttons) {
  if (Globals::CTL->SelB.empty()) {
    Globals::CTL->SelBIndex = -1;
    return mNext();
  }
  Globals::RAM->SAVE->sPtrFlag = false;
  Globals::RAM->MENU->ResetSkip();
  if (buttons) {
    Globals::CTL->mStartSelB(xA, xB);
  } else {
    Globals::CTL->mStartSel();
  }
  return Display(false);
}

bool VirtualMachine::NewButton() {
  ControlMgr& controls = *Globals::CTL;
  yErr = controls.SelbNew(Dec.Itm(SNA.sMain()));
  if (controls.SelB.size() == 1) Globals::RAM->SAVE->NextSavePtr(tLine);
  return mNext();
}

// Built buttons stay hidden until the choice opens.
bool VirtualMachine::BuildButton() {
  ControlMgr& controls = *Globals::CTL;
  if (controls.SelB.empty()) return Fail(std::string(kNoButton));
  ObjSelButton& item = controls.SelB.back();
  yErr = item.Construct();
  item.Vis = false;
  return mNext();
}

bool VirtualMachine::NewSelLine() {
  ControlMgr& controls = *Globals::CTL;
  controls.SelB.emplace_back();
  if (controls.SelB.size() == 1) Globals::RAM->SAVE->NextSavePtr(tLine);
  yErr = Globals::SCR->mNewSelLine(controls.SelB.back());
  return mNext();
}

// The chosen ID's case runs on; any other skips, without decoding, to the next case or to
// the end record, which the next step then executes. Choices do not nest. A bank that ends
// before either ends the run with the end-of-scenario error.
bool VirtualMachine::ChoiceCase() {
  if (Dec.RawInt(SNA.sMain()) == Globals::CTL->SelBIndex) return mNext();
  SkipTo(kEndIf, kChoiceCase);
  return true;
}

bool VirtualMachine::mCoreButton(uint16_t op) {
  if (!HasManagers()) return Undefined(op);
  ControlMgr& controls = *Globals::CTL;
  if (controls.SelB.empty()) return Fail(std::string(kNoButton));
  ObjSelButton& item = controls.SelB.back();
  const ScenBank& bank = SNA.sMain();
  switch (op) {
    case kChoiceId: item.ID = Dec.RawInt(bank); break;
    case kChoiceKey: item.AccKey = Dec.Int(bank); break;
    case kChoiceEnabled: item.Ena = Dec.Bol(bank); break;
    case kButtonLeft: PlaceButton(item, true); break;
    case kButtonTop: PlaceButton(item, false); break;
    case kChoiceCaption: ButtonLabel(item); break;
    case kChoiceIconLoadBuffer:
      // The preview's picture of this moment; a later preview makes a picture of its own.
      item.Ico.Img = Globals::RAM->SAVE->LBuf.Pct;
      item.Ico.File = ":T";
      break;
    case kChoiceIconLeft: item.Ico.Left = Dec.Int(bank); break;
    case kChoiceIconTop: item.Ico.Top = Dec.Int(bank); break;
    case kChoiceOverSound: item.mOver = OpenSound(Dec.Itm(bank)); break;
    case kChoicePushSound: item.mPush = OpenSound(Dec.Itm(bank)); break;
    default: return StyleOp(op, item.tCSS, &item.tSeq);
  }
  return mNext();
}

// The edge starts from the item placed last, so that a relative value counts from it; the
// alignment words of the expression resolve against the screen and the item's cell.
void VirtualMachine::PlaceButton(ObjSelButton& item, bool horizontal) {
  ControlMgr& controls = *Globals::CTL;
  const ScreenMgr& screen = *Globals::SCR;
  int32_t& last = horizontal ? controls.SelBLastLeft : controls.SelBLastTop;
  int32_t& edge = horizontal ? item.Pos.Left : item.Pos.Top;
  edge = last;
  if (horizontal) {
    Dec.PosSet(screen.Width, item.CellWidth());
  } else {
    Dec.PosSet(screen.Height, item.CellHeight());
  }
  const int32_t value = Dec.Int(SNA.sMain());
  if (horizontal) {
    item.Pos.SetLeft(xA, value);
  } else {
    item.Pos.SetTop(xA, value);
  }
  Dec.PosReset();
  last = edge;
}

// A new label replaces the earlier one, in the item's style and the message font.
void VirtualMachine::ButtonLabel(ObjSelButton& item) {
  item.tSeq = TextRenderingLib::TSeqNew(item.tCSS, Globals::RAM->TEXT->GetFont());
  Dec.Txt(SNA.sMain(), &item.tSeq, item.tCSS);
}

bool VirtualMachine::mCoreSelLook(uint16_t op) {
  if (!Globals::RAM) return Undefined(op);
  PrScreen& look = *Globals::RAM->SCRN;
  const ScenBank& bank = SNA.sMain();
  switch (op) {
    case kChoiceHighlight: look.SelHighLight = Dec.Col(bank); break;
    case kDisabledItemColor: look.SelDisabled = Dec.Col(bank); break;
    case kChoiceOpacity:
    case kChoiceOpacity + 1:
    case kChoiceOpacity + 2:
    case kChoiceOpacity + 3: look.SelOpacity[size_t(op - kChoiceOpacity)] = Dec.RawInt(bank); break;
    default: return Undefined(op);
  }
  return mNext();
}
