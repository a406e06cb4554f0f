// The layer step and the cursor's place in their least forms, until the compositor's own
// arrive: any change composes the whole screen again; the cursor stands in the body window's
// lower right corner.

#include "app/App.h"
#include "screen/ScreenMgr.h"

bool ScreenMgr::tEvent() {
  const double now = App::Time();
  bool changed = false;
  for (ObjLayer& layer : Lay) changed = layer.tEvent(now) || changed;
  if (changed) RefLay(0, 0, Width, Height);
  return changed;
}

void ScreenMgr::CurSetPos(platform::Picture& picture) {
  if (Cur.Frames.empty()) return;
  const platform::Picture& frame = Cur.Frames.front().pRaw;
  const ObjTxtLayer& body = LT[0];
  const bool framed = !body.IsNil();
  const int32_t right = framed ? body.Left + body.Width() : Width;
  const int32_t bottom = framed ? body.Top + body.Height() : Height;
  Cur.Left = right - frame.Width() - frame.Width() / 2;
  Cur.Top = bottom - frame.Height() - frame.Height() / 2;
  Cur.SetBG(picture);
}
