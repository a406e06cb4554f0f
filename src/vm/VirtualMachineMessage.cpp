#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrText.h"
#include "player/MsgLayerLib.h"
#include "player/WinMain.h"
#include "screen/PictureLib.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

// The message windows: the body window (group 0xA1), the name window (0xA2), the message
// settings (0xA6) and the click-wait cursor (0xAF). Only showing the message hands over to the
// main window; everything else sets fields that the next rebuild, layout or redraw reads.

using namespace Opcodes;

bool VirtualMachine::mCoreMesBody(uint16_t op) {
  if (!Globals::SCR || !Globals::RAM) return Undefined(op);
  ObjTxtLayer& body = Globals::SCR->LT[0];
  if (IsStyleSub(op)) return StyleOp(op, body.CSS, &body.Seq);
  if (op < kFaceClear) return MesBodyFrame(op, body);
  if (op < kBodyText) return MesBodyIcon(op, body);
  return MesBodyPage(op);
}

// The frame fields act at the next rebuild; place and visibility at the next redraw.
bool VirtualMachine::MesBodyFrame(uint16_t op, ObjTxtLayer& body) {
  const ScenBank& bank = SNA.sMain();
  switch (op) {
    case kBodyRebuild: return MesRebuild(body);
    case kBodyFrame: body.EzBGFile = Dec.Itm(bank); break;
    case kBodyPlainColor: body.EzBGColor = Dec.Col(bank); break;
    case kBodyPlainAlpha: body.EzBGTrans = PictureLib::GrayCol(Dec.Int(bank)); break;
    case kBodyBorderColor: body.EzBorderColor = Dec.Col(bank); break;
    case kBodyBorderWidth: body.EzBorderWidth = ObjTxtLayer::KeptBorderWidth(Dec.Int(bank)); break;
    case kBodyVisible: body.Vis = Dec.Bol(bank); break;
    case kBodyLeft: body.Left = ObjTxtLayer::KeptPlace(Dec.Int(bank)); break;
    case kBodyTop: body.Top = ObjTxtLayer::KeptPlace(Dec.Int(bank)); break;
    default: return Undefined(op);
  }
  return mNext();
}

bool VirtualMachine::MesBodyIcon(uint16_t op, ObjTxtLayer& body) {
  const ScenBank& bank = SNA.sMain();
  LpIcon& icon = body.Ico;
  switch (op) {
    case kFaceClear: icon.Clear(); break;
    case kFaceNil: icon.mNil(); break;
    case kFaceLoad: yErr = icon.Load(Dec.Itm(bank)); break;
    case kFaceTransparent: icon.Trsp = Dec.Bol(bank); break;
    case kFaceLeft: icon.Left = ObjTxtLayer::KeptPlace(Dec.Int(bank)); break;
    case kFaceTop: icon.Top = ObjTxtLayer::KeptPlace(Dec.Int(bank)); break;
    default: return Undefined(op);
  }
  return mNext();
}

bool VirtualMachine::MesBodyPage(uint16_t op) {
  switch (op) {
    case kBodyText: AddBodyText(); break;
    case kClearPages: MsgLayerLib::MesAllCLS(); break;
    case kSavePoint: SavePoint(); break;
    case kShowMessage: return ShowMessage();
    case kBodyTextStay: Globals::SCR->LT[0].TxtStay = Dec.Bol(SNA.sMain()); break;
    default: return Undefined(op);
  }
  return mNext();
}

// The windows disappear first, so that the screen never shows a half-built frame.
bool VirtualMachine::MesRebuild(ObjTxtLayer& window) {
  MsgLayerLib::MesHide();
  yErr = window.mNew();
  return mNext();
}

namespace {

// The body goes on in the colour and size in which the name ended. A name without a frame is
// the start of the body's text and hands on all it ended with. A framed name begins in its
// window's own colour and size, which stay the name's: it hands on only a colour or size
// other than those, as its text's colour and size codes set them.
void HandNameValuesOn(const ObjTxtLayer& name, TextSequence& body) {
  if (name.IsNil()) {
    TextRenderingLib::TSeqCpyTmp(body, name.Seq);
    return;
  }
  if (name.Seq.TmpColor != name.CSS.fColor) body.TmpColor = name.Seq.TmpColor;
  if (name.Seq.TmpSize != name.CSS.fSize) body.TmpSize = name.Seq.TmpSize;
}

}  // namespace

// Only the body text that follows a name takes the name's values: the further lines of a
// continued page, and the body's further parts, go on in the body's own running values, so
// that a colour or a reset of the body's words holds to the end of the page.
void VirtualMachine::AddBodyText() {
  ObjTxtLayer& body = Globals::SCR->LT[0];
  const ObjTxtLayer& name = Globals::SCR->LT[1];
  if (nameToHandOn_ && TextRenderingLib::TSeqGetLen(&name.Seq) >= 0) {
    HandNameValuesOn(name, body.Seq);
  }
  nameToHandOn_ = false;
  Dec.Txt(SNA.sMain(), &body.Seq, body.CSS);
  body.Ena = true;
}

void VirtualMachine::AddNameText() {
  const ObjTxtLayer& body = Globals::SCR->LT[0];
  ObjTxtLayer& name = Globals::SCR->LT[1];
  // A name without a frame of its own is laid out inside the body window, in its style and
  // running values. A framed name is drawn in its window's colour and size: taking the body's
  // running values as well would leave the name window's own colour and size nowhere to show.
  const bool inBody = name.IsNil();
  if (inBody) {
    TextRenderingLib::TSeqCpyTmp(name.Seq, body.Seq);
  } else if (TextRenderingLib::TSeqGetLen(&name.Seq) < 0) {
    // Each speaker's name begins afresh: the colour and size an earlier name's words set
    // outlive the page they were on, and would otherwise start the next speaker's name.
    // A name added to one already shown (a continued page) goes on in its running values.
    name.Seq.TmpColor = name.CSS.fColor;
    name.Seq.TmpSize = name.CSS.fSize;
  }
  Dec.Txt(SNA.sMain(), &name.Seq, inBody ? body.CSS : name.CSS);
  name.Ena = true;
  nameToHandOn_ = true;
}

// A new page records its own resume point; the next anchor, drawing or selection records one
// only if none was recorded since. A further line of a continued page changes nothing: the
// page keeps the resume point of its first line, also across an anchor after any of its lines
// (a jump's target opens with one), so that a load or the back log plays it again whole.
void VirtualMachine::SavePoint() {
  if (Globals::SCR->LT[0].TxtStay) return;
  SaveLocal& save = *Globals::RAM->SAVE;
  save.sPtrFlag = false;
  save.NextSavePtr(tLine);
}

bool VirtualMachine::ShowMessage() {
  const ScreenMgr& screen = *Globals::SCR;
  Globals::RAM->SAVE->SetComSave(TextRenderingLib::TSeqGetRawTxt(&screen.LT[1].Seq) +
                                 TextRenderingLib::TSeqGetRawTxt(&screen.LT[0].Seq));
  return Display(Globals::WND ? Globals::WND->mMesText() : true);
}

bool VirtualMachine::mCoreMesName(uint16_t op) {
  if (!Globals::SCR) return Undefined(op);
  ObjTxtLayer& name = Globals::SCR->LT[1];
  if (IsStyleSub(op)) return StyleOp(op, name.CSS, &name.Seq);
  const ScenBank& bank = SNA.sMain();
  switch (op) {
    case kNameRebuild: return MesRebuild(name);
    case kNameFrame: name.EzBGFile = Dec.Itm(bank); break;
    case kNameLeft: name.Left = ObjTxtLayer::KeptPlace(Dec.Int(bank)); break;
    case kNameTop: name.Top = ObjTxtLayer::KeptPlace(Dec.Int(bank)); break;
    case kNameText: AddNameText(); break;
    case kNoName:
      // On a continued page the name shown stays.
      if (!Globals::SCR->LT[0].TxtStay) name.Ena = name.Vis = false;
      break;
    default: return Undefined(op);
  }
  return mNext();
}

bool VirtualMachine::mCoreMesText(uint16_t op) {
  if (!Globals::RAM) return Undefined(op);
  const ScenBank& bank = SNA.sMain();
  PrText& text = *Globals::RAM->TEXT;
  switch (op) {
    case kAutoNameMode: text.HeadMode = PrText::KeptNumber(Dec.Int(bank)); break;
    case kAutoIndent: text.Indent = Dec.Bol(bank); break;
    case kBacklogColor: text.BackLogColor = Dec.Col(bank); break;
    case kBacklogShadow: text.BackLogShadow = Dec.Col(bank); break;
    case kMesShowEffect: case kMesShowTime: case kMesHideEffect: case kMesHideTime:
      text.MesEfx[size_t(op - kMesShowEffect)] = PrText::KeptNumber(Dec.Int(bank));
      break;
    case kSpeakerColor: text.LineCol.insert_or_assign(xS, Dec.Col(bank)); break;
    default: return Undefined(op);
  }
  return mNext();
}

bool VirtualMachine::mCoreCursor(uint16_t op) {
  if (!Globals::SCR) return Undefined(op);
  const ScenBank& bank = SNA.sMain();
  ObjCursor& cursor = Globals::SCR->Cur;
  switch (op) {
    case kCursorNop: break;
    case kCursorImage:
      // Cut at once with the frame count set so far; later counts wait for the next picture.
      cursor.FileName = Dec.Itm(bank);
      yErr = cursor.Construct(Globals::SCR->LT[0].CSS.fSize);
      break;
    case kCursorFrames: cursor.Maximum = Dec.Int(bank); break;
    case kCursorInterval: cursor.Interval = ObjCursor::KeptInterval(Dec.Int(bank)); break;
    case kCursorPlace: cursor.Place = ObjCursor::KeptPlacing(Dec.Int(bank)); break;
    default: return Undefined(op);
  }
  return mNext();
}
