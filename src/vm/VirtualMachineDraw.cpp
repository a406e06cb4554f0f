// The instructions that turn the layers into what the player sees (draw with a transition,
// hide the message windows, shake, flash), act on ranges of layers, recompose without
// showing, and start the voice's lip sync.

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrScreen.h"
#include "lib/KernelLib.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"
#include "vm/Opcodes.h"
#include "vm/VirtualMachine.h"

using namespace Opcodes;

namespace {

constexpr int32_t kLastLayer = 255;

// ScreenMgr::LsMain's modes.
enum RangeMode : int32_t { kClearRange = 1, kNilRange = 2, kHideRange = 3, kShowRange = 4 };
constexpr int32_t kAllLayers = -1;

// WinMain::mScrEfx's kinds.
constexpr int32_t kShakeEffect = 0;
constexpr int32_t kFlashEffect = 1;

}  // namespace

bool VirtualMachine::mCoreDraw(uint16_t op) {
  switch (op) {
    case kDraw: return DrawScreen(false);
    case kDrawQt: return DrawScreen(true);
    case kHideMessageWindows:
      mNext();
      return Globals::WND ? Globals::WND->mMesHide() : true;
    default: return Undefined(op);
  }
}

// A draw makes itself the save point, so that a game saved after it resumes by drawing this
// screen again. Not inside a page that a line ending in "_" keeps open for its next line: the
// resume point stays at the page's first line, so that a load or the back log types the whole
// page again and runs this draw on the way; resumed here, only the lines after the draw would
// come back. Without a window nothing can be shown and the machine goes on. The draw a load
// resumes at is how the load shows the saved screen again: the load's own, as its fades are.
bool VirtualMachine::DrawScreen(bool useQT) {
  const bool pageOpen = Globals::SCR && Globals::SCR->LT[0].TxtStay;
  bool replayed = false;
  if (Globals::RAM && !pageOpen) {
    Globals::RAM->SAVE->sPtrFlag = false;
    replayed = Globals::RAM->SAVE->NextSavePtr(tLine);
  }
  const int32_t effect = Dec.Int(SNA.sMain());
  return Display(Globals::WND ? Globals::WND->mDraw(effect, xA, useQT) : true, replayed);
}

bool VirtualMachine::mCoreScreenEffect(uint16_t op) {
  if (!Globals::RAM) return Undefined(op);
  ScenBank& bank = SNA.sMain();
  PrScreen& settings = *Globals::RAM->SCRN;
  switch (op) {
    // The effects always wait for the window's timer, even while skipping.
    case kShake:
    case kFlash:
      if (Globals::WND) Globals::WND->mScrEfx(op == kShake ? kShakeEffect : kFlashEffect);
      return Display(false);
    case kShakeVertical: settings.SFXDirection = Dec.Bol(bank); break;
    case kShakeSize: settings.SFXShake = PrScreen::KeptShake(Dec.Int(bank)); break;
    case kFlashColor: settings.SFXColor = Dec.Col(bank); break;
    case kFlashSize: settings.SFXFlash = PrScreen::KeptFlash(Dec.Int(bank)); break;
    default: return Undefined(op);
  }
  return mNext();
}

// A range names its first layer in the operand and its last in register A.
bool VirtualMachine::mCoreLayers(uint16_t op) {
  ScreenMgr* screen = Globals::SCR;
  if (!screen) return Undefined(op);
  ScenBank& bank = SNA.sMain();
  switch (op) {
    case kLayersClear: screen->LsMain(kClearRange, Dec.Int(bank), xA); break;
    case kLayersClearAll: screen->LsMain(kClearRange, 0, kAllLayers); break;
    case kLayersNil: screen->LsMain(kNilRange, Dec.Int(bank), xA); break;
    case kLayersNilAll: screen->LsMain(kNilRange, 0, kAllLayers); break;
    case kLayersShow: screen->LsMain(kShowRange, Dec.Int(bank), xA); break;
    case kLayersHide: screen->LsMain(kHideRange, Dec.Int(bank), xA); break;
    case kLayersCombine: screen->mCopyFromBG(0); break;
    default: return Undefined(op);
  }
  return mNext();
}

bool VirtualMachine::mCoreOffscreen(uint16_t op) {
  ScreenMgr* screen = Globals::SCR;
  if (!screen || op != kComposeOffscreen) return Undefined(op);
  screen->RefLay(0, 0, Globals::MGW.Width(), Globals::MGW.Height());
  return mNext();
}

// While skipping no voice plays, so nothing is to move with it.
bool VirtualMachine::mCoreLipSync(uint16_t op) {
  ScreenMgr* screen = Globals::SCR;
  if (!screen || (op != kLipSyncAll && op != kLipSyncLayer)) return Undefined(op);
  if (!Globals::IsSkipping()) {
    const int32_t layer = op == kLipSyncAll
                              ? kAllLayers
                              : KernelLib::LimInt(Dec.Int(SNA.sMain()), 0, kLastLayer);
    screen->LsLipSync(layer, true);
  }
  return mNext();
}
