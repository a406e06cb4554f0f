#include <cstdint>

#include "lib/Int32.h"
#include "screen/ScreenMgr.h"

namespace {

constexpr int32_t kCursorFixedCorner = 1;
constexpr int32_t kCursorVertical = 1;

// The cursor's place inside the body window, before the window's own place is added.
struct CursorSpot {
  int32_t left;
  int32_t top;
};

// Just after the page's last character, moved along the line as the line itself is aligned.
CursorSpot CursorAfterText(const ObjTxtLayer& body, int32_t ch) {
  const CSStext& css = body.CSS;
  const TextSequence& seq = body.Seq;
  const int64_t room = int64_t(seq.LineWidth) - seq.PtrX;
  int64_t shift = 0;
  if (css.AlignH == 0) shift = room / 2;  // the fraction dropped towards zero
  if (css.AlignH == 2) shift = room;
  if (css.Dir == kCursorVertical) {
    return {seq.PtrY, Int32::Wrap(int64_t(seq.PtrX) + css.pTop + shift)};
  }
  return {Int32::Wrap(int64_t(seq.PtrX) + css.pLeft + shift), Int32::Sub(seq.PtrY, ch)};
}

}  // namespace

// The bottom corner inside the paddings where a line ends: left for vertical text, right
// for horizontal.
RECT ScreenMgr::CursorCorner() const {
  const ObjTxtLayer& body = LT[0];
  const CSStext& css = body.CSS;
  const int32_t cw = Cur.FrameWidth(), ch = Cur.FrameHeight();
  const int32_t top = Int32::Sub(Int32::Sub(body.Height(), css.pBottom), ch);
  const int32_t left = css.Dir == kCursorVertical
                           ? css.pLeft
                           : Int32::Sub(Int32::Sub(body.Width(), css.pRight), cw);
  RECT corner;
  corner.Set(left, top, cw, ch);
  return corner;
}

// A page longer than its window has no place after its last character inside the window:
// its cursor stands in the corner, which the page then leaves free.
void ScreenMgr::CurSetPos(const platform::Picture& picture) {
  if (Cur.IsNil()) return;
  const ObjTxtLayer& body = LT[0];
  const bool corner = Cur.Place == kCursorFixedCorner || body.CursorRoom.Width > 0;
  const RECT fixed = CursorCorner();
  const CursorSpot spot =
      corner ? CursorSpot{fixed.Left, fixed.Top} : CursorAfterText(body, Cur.FrameHeight());
  Cur.Left = Int32::Add(spot.left, body.Left);
  Cur.Top = Int32::Add(spot.top, body.Top);
  Cur.SetBG(picture);
}
