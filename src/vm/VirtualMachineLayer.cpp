// The layer instructions: which layer is current, its properties, text, pictures, animation
// and scroll. None of them yields or redraws; what they change shows at the next draw.

#include "app/App.h"
#include "app/Globals.h"
#include "lib/KernelLib.h"
#include "screen/ScreenMgr.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

using namespace Opcodes;

namespace {

constexpr int32_t kVmLastLayer = 255;

}  // namespace

bool VirtualMachine::mCoreLayer(uint16_t op) {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return Undefined(op);
  ScenBank& bank = SNA.sMain();
  ObjLayer& layer = screen->Lay[size_t(screen->ActLay)];
  // The background takes its place, visibility and opacity as any layer does: where it then
  // leaves the screen uncovered, the black beneath it shows.
  const bool background = screen->ActLay == 0;
  switch (op) {
    case kLayerSelect: screen->ActLay = KernelLib::LimInt(Dec.Int(bank), 0, kVmLastLayer); break;
    // The background layer is never drawn through a mask.
    case kLayerMask: layer.pTrs = !background && Dec.Bol(bank); break;
    case kLayerVisible: layer.pVis = Dec.Bol(bank); break;
    case kLayerOpacity: layer.mOpac(Dec.Int(bank)); break;
    case kLayerScale: layer.Scale = KernelLib::LimInt(Dec.Int(bank), 1, 2000) / 1000.0; break;
    case kLayerLeft: LayerPosition(layer, false); break;
    case kLayerTop: LayerPosition(layer, true); break;
    default: return Undefined(op);
  }
  return mNext();
}

// The position words (centred, far edge, quarter lines) read the screen's and the layer's
// extent along the axis while the operand is evaluated; register A says how the value applies.
void VirtualMachine::LayerPosition(ObjLayer& layer, bool vertical) {
  const ScreenMgr& screen = *Globals::SCR;
  // The place is kept as a save keeps it, so that a load puts the layer where it was played.
  StrctPosition& pos = layer.Pos;
  if (vertical) {
    Dec.PosSet(screen.Height, layer.Img.Height());
    pos.SetTop(xA, Dec.Int(SNA.sMain()));
    pos.Top = ObjLayer::KeptPlace(pos.Top);
  } else {
    Dec.PosSet(screen.Width, layer.Img.Width());
    pos.SetLeft(xA, Dec.Int(SNA.sMain()));
    pos.Left = ObjLayer::KeptPlace(pos.Left);
  }
  Dec.PosReset();
}

bool VirtualMachine::mCoreLayerText(uint16_t op) {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return Undefined(op);
  ObjLayer& layer = screen->Lay[size_t(screen->ActLay)];
  if (IsStyleSub(op)) return StyleOp(op, layer.CSS, &layer.tSeq);
  ScenBank& bank = SNA.sMain();
  switch (op) {
    case kLayerClear: layer.mClear(); break;
    case kLayerText:
      layer.mCLS();
      Dec.Txt(bank, &layer.tSeq, layer.CSS);
      break;
    case kLayerTextStay: layer.tStay = Dec.Bol(bank); break;
    default: return Undefined(op);
  }
  return mNext();
}

bool VirtualMachine::mCoreLayerPicture(uint16_t op) {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return Undefined(op);
  ObjLayer& layer = screen->Lay[size_t(screen->ActLay)];
  switch (op) {
    case kLayerLoad: return LayerLoad(layer, 0);
    case kLayerAddFrame: return LayerLoad(layer, 1);
    case kLayerNewBox: LayerNewBox(*screen, layer); break;
    case kLayerFill: layer.mFill(Dec.Col(SNA.sMain())); break;
    default: return Undefined(op);
  }
  return mNext();
}

// A box that would take the boxes of all layers together past what a save holds is not made,
// as one past its own bound is not: the layer is left without frames.
void VirtualMachine::LayerNewBox(const ScreenMgr& screen, ObjLayer& layer) {
  const bool fits = screen.BoxFitsBeside(layer, xA, xB);
  layer.mNewRect(fits ? xA : 0, fits ? xB : 0);
}

// Item 0 is no picture: it empties any layer but the background, which it leaves as it is, and
// it empties rather than adds when the instruction adds a frame.
bool VirtualMachine::LayerLoad(ObjLayer& layer, int32_t mode) {
  const ScenBank& bank = SNA.sMain();
  const int32_t item = Dec.RawInt(bank);
  if (item >= 1) {
    yErr = layer.mLoad(mode, Dec.Itm(bank));
  } else if (!layer.BGLay) {
    yErr = layer.mLoad(0, "");
  }
  return mNext();
}

bool VirtualMachine::mCoreLayerMotion(uint16_t op) {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return Undefined(op);
  ScenBank& bank = SNA.sMain();
  ObjLayer& layer = screen->Lay[size_t(screen->ActLay)];
  LpAnimation& an = layer.An;
  LpScroll& ar = layer.Ar;
  // Times are written in hundredths of a second and kept in milliseconds. Times and the
  // scroll's numbers are kept as a save keeps them, so that a load moves as was played.
  constexpr int64_t kMsPerUnit = 10;
  switch (op) {
    case kAnimFrameTime: an.fTime = SuperAnime::KeptStepTime(Dec.Int(bank) * kMsPerUnit); break;
    case kAnimLoop: an.Looping = Dec.Bol(bank); break;
    case kAnimStartChance: an.NextRate = KernelLib::LimInt(Dec.Int(bank), 0, 100); break;
    case kAnimReverse: an.Reverse = Dec.Bol(bank); break;
    case kLipSync: an.VoiceSync = Dec.Bol(bank); break;
    case kAnimReset:
      an.Idx = 0;
      an.iMx = layer.Img.iMax();
      break;
    case kScrollStepTime: ar.fTime = SuperAnime::KeptStepTime(Dec.Int(bank) * kMsPerUnit); break;
    case kScrollSteps: ar.iMx = LpScroll::KeptSteps(Dec.Int(bank)); break;
    case kScrollLoop: ar.Looping = Dec.Bol(bank); break;
    case kScrollDx: ar.ScrX = LpScroll::KeptStepSize(Dec.SignedLong(bank)); break;
    case kScrollDy: ar.ScrY = LpScroll::KeptStepSize(Dec.SignedLong(bank)); break;
    case kScrollReset: layer.mScrollInit(); break;
    case kAnimPlay:
    case kScrollPlay: {
      // Playing restarts the step clock, so the first step comes one step time from now; the
      // operand is evaluated again for the switch itself.
      SuperAnime& motion = op == kAnimPlay ? static_cast<SuperAnime&>(an) : ar;
      if (Dec.Bol(bank)) motion.LastSec = App::Time();
      motion.Ena = Dec.Bol(bank);
      break;
    }
    default: return Undefined(op);
  }
  return mNext();
}
