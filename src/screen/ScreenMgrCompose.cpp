#include <cstdint>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrScreen.h"
#include "files/PrText.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/ControlMgr.h"
#include "screen/ScreenMgr.h"

namespace {

// Places within this distance of the screen stay exact when shifted by the corner of a part
// of the screen: no sum of a place and a character's offset wraps around 32 bits.
constexpr int64_t kComposeShiftRoom = int64_t(1) << 24;

bool ComposeNear(int64_t v) { return v > -kComposeShiftRoom && v < kComposeShiftRoom; }

ComposedScreen::WindowLook WindowLookOf(const ObjTxtLayer& w) {
  ComposedScreen::WindowLook look;
  look.Vis = w.Vis;
  look.VisTxt = w.VisTxt;
  look.Nil = w.IsNil();
  look.Left = w.Left;
  look.Top = w.Top;
  look.Dir = w.CSS.Dir;
  look.TxtPtr = w.TxtPtr;
  look.Frame = w.Frame.pAll.Key();
  look.Chars = w.Seq.Char;
  return look;
}

bool WindowNear(const ComposedScreen::WindowLook& w) {
  if (!ComposeNear(w.Left) || !ComposeNear(w.Top)) return false;
  for (const StyledChar& c : w.Chars) {
    if (!ComposeNear(c.DrawX) || !ComposeNear(c.DrawY)) return false;
  }
  return true;
}

}  // namespace

ComposedScreen::Look ScreenMgr::LookNow(bool withText) const {
  ComposedScreen::Look look;
  look.WithText = withText;
  if (Globals::RAM) {
    look.Font = Globals::RAM->TEXT->GetFont();
    look.Bold = Globals::RAM->TEXT->FontBold;
  }
  look.Body = WindowLookOf(LT[0]);
  look.Name = WindowLookOf(LT[1]);
  const LpIcon& icon = LT[0].Ico;
  look.Icon = icon.Img.Key();
  look.IconLeft = icon.Left;
  look.IconTop = icon.Top;
  look.IconTrsp = icon.Trsp;
  return look;
}

void ScreenMgr::RefTxt(platform::Picture& target, bool withText) {
  if (target.IsNull()) return;
  const bool overlay = Backing && Globals::RAM && Globals::RAM->SCRN->BackMask;
  ControlMgr* controls = Globals::CTL;
  const bool buttons = controls && (!controls->SelB.empty() || !controls->MenB.empty());
  // The overlay and the buttons draw where they like (the overlay onto the window picture
  // whatever the target): a screen with them is composed whole and not remembered.
  if (!overlay && !buttons) {
    const ComposedScreen::Look look = LookNow(withText);
    const std::vector<RECT> areas = composed_.AreasToDraw(target, GWLays, look);
    if (CanComposePart(areas, look)) {
      ComposePart(target, withText, areas);
      return;
    }
  }
  BraskPlugWrapper::BPPut(target, GWLays, 0, 0);
  // The overlay goes onto the window picture whatever the target: while the back log is open
  // the window passes that picture, so the overlay lies under the message windows.
  if (overlay) BraskPlugWrapper::BPDraw(Globals::MGW, BackLogOverlay(), 0, 0);
  RefMes(target);
  composed_.Ink.clear();
  if (withText && LT[0].Vis) DrawMessageText(target);
  if (controls) {
    if (!controls->SelB.empty()) controls->SelbRefresh(target, target);
    if (!controls->MenB.empty()) controls->Refresh(target, &target);
  }
  if (overlay || buttons) {
    composed_.Forget();
  } else {
    // Taken after the drawing, which notes its fonts in the characters.
    composed_.Composed(target, GWLays, LookNow(withText));
  }
}

void ScreenMgr::RefAll(platform::Picture& target, bool withText) {
  RefLay(0, 0, Globals::MGW.Width(), Globals::MGW.Height());
  RefTxt(target, withText);
}

bool ScreenMgr::CanComposePart(const std::vector<RECT>& areas,
                               const ComposedScreen::Look& look) const {
  RECT whole;
  whole.Set(0, 0, GWLays.Width(), GWLays.Height());
  if (areas.size() == 1 && areas[0] == whole) return false;
  return ComposeNear(look.IconLeft) && ComposeNear(look.IconTop) && WindowNear(look.Body) &&
         WindowNear(look.Name);
}

void ScreenMgr::ComposePart(platform::Picture& target, bool withText,
                            const std::vector<RECT>& areas) {
  // Each area is composed whole within itself, so areas that overlap put the same pixels.
  for (const RECT& area : areas) {
    platform::Picture part = GWLays.Copy(area.Left, area.Top, area.Width, area.Height);
    DrawWindows(part, area.Left, area.Top);
    if (withText && LT[0].Vis) DrawMessageText(part, area.Left, area.Top, &area);
    BraskPlugWrapper::BPPut(target, part, area.Left, area.Top);
  }
  WidenOverWindows();
  composed_.Composed(target, GWLays, LookNow(withText));
}

void ScreenMgr::CurDrawOver(int32_t frame, platform::Picture& target) {
  const platform::Picture::ContentKey before = target.Key();
  Cur.Draw(frame, &target, nullptr, 0, 0);
  composed_.DrawnOver(target, before, Cur.Left, Cur.Top, Cur.FrameWidth(), Cur.FrameHeight());
  // The cursor lies above the menu buttons: the faces under it show it.
  if (Globals::CTL) Globals::CTL->CursorDrawn(target, Cur.Area(), before);
}
