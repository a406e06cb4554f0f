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

// The bottom corner inside the paddings where a line ends: left for vertical text, right
// for horizontal.
CursorSpot CursorCorner(const ObjTxtLayer& body, int32_t cw, int32_t ch) {
  const CSStext& css = body.CSS;
  const int32_t top = Int32::Sub(Int32::Sub(body.Height(), css.pBottom), ch);
  if (css.Dir == kCursorVertical) return {css.pLeft, top};
  return {Int32::Sub(Int32::Sub(body.Width(), css.pRight), cw), top};
}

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

void ScreenMgr::CurSetPos(const platform::Picture& picture) {
  if (Cur.IsNil()) return;
  const ObjTxtLayer& body = LT[0];
  const CursorSpot spot = Cur.Place == kCursorFixedCorner
                              ? CursorCorner(body, Cur.FrameWidth(), Cur.FrameHeight())
                              : CursorAfterText(body, Cur.FrameHeight());
  Cur.Left = Int32::Add(spot.left, body.Left);
  Cur.Top = Int32::Add(spot.top, body.Top);
  Cur.SetBG(picture);
}
