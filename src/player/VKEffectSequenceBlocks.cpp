// Wipes, boxes, pushes and slides (effects 1 to 94): block copies of the growing area.

#include <cmath>

#include "player/VKEffectSequence.h"

namespace {

// A block copy of `from` to the target: the w by h block at (sx, sy) to (dx, dy), clipped.
struct BlockCopy {
  // The brace lists in d0 fill these by position: destination corner, size, then source corner.
  const platform::Picture* from;
  int64_t dx, dy, w, h, sx, sy;
};

void CopyBlock(platform::Picture& target, const BlockCopy& b) {
  target.Put(*b.from, int(b.dx), int(b.dy), int(b.w), int(b.h), int(b.sx), int(b.sy));
}

// The same position in source and target.
BlockCopy InPlace(const platform::Picture& from, int64_t x, int64_t y, int64_t w, int64_t h) {
  return {&from, x, y, w, h, x, y};
}

}  // namespace

// Frame n shows the end picture over a distance that grows with n. With a 640 by 480 screen and
// tStep 16, frame 10 has a = 160 and e = 120. In-place cases copy the whole grown area again, so
// later changes in the caller's end picture show too.
void VKEffectSequence::d0(int32_t n, platform::Picture& target) {
  const platform::Picture& en = *pEn;
  const int64_t a = Reach(n);
  // The height that goes with a in the screen's proportions, so both directions finish together; a
  // zero width would divide by zero.
  const int64_t e = MW > 0 ? int64_t(double(a) * (double(MH) / MW)) : 0;
  const int64_t w = MW, h = MH;
  switch (Efx) {
    case 1: return CopyBlock(target, InPlace(en, 0, 0, a, h));
    // Uses a, not e, for the height: NewSequence has already taken this effect's step from MH.
    case 2: return CopyBlock(target, InPlace(en, 0, 0, w, a));
    case 3: return CopyBlock(target, InPlace(en, 0, 0, a, e));
    case 4: return CopyBlock(target, InPlace(en, w - a, 0, a, e));
    case 5: return CopyBlock(target, InPlace(en, w - a, h - e, a, e));
    case 6: return CopyBlock(target, InPlace(en, 0, h - e, a, e));
    // Four corner blocks of half size, 80 by 60 at a = 160, which meet in the middle.
    case 7: {
      const int64_t hx = a / 2, vy = e / 2;
      CopyBlock(target, InPlace(en, 0, 0, hx, vy));
      CopyBlock(target, InPlace(en, w - hx, 0, hx, vy));
      CopyBlock(target, InPlace(en, w - hx, h - vy, hx, vy));
      return CopyBlock(target, InPlace(en, 0, h - vy, hx, vy));
    }
    // Four boxes grow around the quarter points: at a = 160 the first is 80 by 60 at (120, 90).
    case 8: {
      const int64_t m = a / 4, o = e / 4, qx = w / 4, qy = h / 4;
      CopyBlock(target, InPlace(en, qx - m, qy - o, 2 * m, 2 * o));
      CopyBlock(target, InPlace(en, 3 * qx - m, qy - o, 2 * m, 2 * o));
      CopyBlock(target, InPlace(en, qx - m, 3 * qy - o, 2 * m, 2 * o));
      return CopyBlock(target, InPlace(en, 3 * qx - m, 3 * qy - o, 2 * m, 2 * o));
    }
    case 21: return CopyBlock(target, InPlace(en, (w - a) / 2, 0, a, h));
    case 22: return CopyBlock(target, InPlace(en, 0, (h - e) / 2, w, e));
    case 23: return CopyBlock(target, InPlace(en, (w - a) / 2, 0, a, e));
    case 24: return CopyBlock(target, InPlace(en, w - a, (h - e) / 2, a, e));
    case 25: return CopyBlock(target, InPlace(en, (w - a) / 2, h - e, a, e));
    case 26: return CopyBlock(target, InPlace(en, 0, (h - e) / 2, a, e));
    // Pushes redraw the start picture from pSt, since the target already holds it shifted by
    // earlier frames. At a = 160 its columns 0 to 479 land at x = 160, and the end picture's last
    // 160 columns fill the left.
    case 81:
      CopyBlock(target, {&pSt, a, 0, w - a, h, 0, 0});
      return CopyBlock(target, {&en, 0, 0, a, h, w - a, 0});
    case 82:
      CopyBlock(target, {&pSt, 0, 0, w - a, h, a, 0});
      return CopyBlock(target, {&en, w - a, 0, a, h, 0, 0});
    case 83:
      CopyBlock(target, {&pSt, 0, e, w, h - e, 0, 0});
      return CopyBlock(target, {&en, 0, 0, w, e, 0, h - e});
    case 84:
      CopyBlock(target, {&pSt, 0, 0, w, h - e, 0, e});
      return CopyBlock(target, {&en, 0, h - e, w, e, 0, 0});
    // Slides are the second half of the pushes: the end picture moves in over a start picture that
    // stays put.
    case 91: return CopyBlock(target, {&en, 0, 0, a, h, w - a, 0});
    case 92: return CopyBlock(target, {&en, w - a, 0, a, h, 0, 0});
    case 93: return CopyBlock(target, {&en, 0, 0, w, e, 0, h - e});
    case 94: return CopyBlock(target, {&en, 0, h - e, w, e, 0, 0});
    // A new case also needs its number in IsBlockEffect, or NewSequence gives it no steps.
    default: return;
  }
}
