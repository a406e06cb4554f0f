// Shapes opening from the centre (effects 101 to 169): each frame paints its shape onto the
// mask, where the shapes of the earlier frames stay, and draws the end picture through the
// same shape. The target keeps what the earlier frames drew, so drawing through this frame's
// shape gives what drawing through the whole mask would, touching only the shape's pixels.

#include <algorithm>
#include <vector>

#include "player/VKEffectSequence.h"

namespace {

constexpr platform::Color kShapeBlack{0, 0, 0};

}  // namespace

void VKEffectSequence::d1(int32_t n, platform::Picture& target) {
  if (MW <= 0 || MH <= 0) return;
  const int64_t c = Reach(n);
  const int64_t g = int64_t(double(c) * (double(MH) / MW));
  switch (Efx) {
    case 101: {
      const int64_t x = cX - c / 2, y = cY - g / 2, w = (c / 2) * 2, h = (g / 2) * 2;
      pTm.FillRect(int(x), int(y), int(w), int(h), kShapeBlack);
      return target.Put(pMM, int(x), int(y), int(w), int(h), int(x), int(y));
    }
    case 102:
      pts = {0,
             cX, int32_t(cY - c),
             int32_t(cX - c), cY,
             cX, int32_t(cY + c),
             int32_t(cX + c), cY};
      return PolyDraw(target);
    case 119: {
      const int64_t x = (MW - c) / 2, y = (MH - c) / 2;
      pTm.FillOval(int(x), int(y), int(c), int(c), kShapeBlack);
      return target.PutOval(pMM, int(x), int(y), int(c), int(c));
    }
    case 120: {
      const double ratio = double(MW) / MH;
      const int64_t w = int64_t(double(c) * ratio), h = int64_t(double(g) * ratio);
      const int64_t x = (MW - w) / 2, y = (MH - h) / 2;
      pTm.FillOval(int(x), int(y), int(w), int(h), kShapeBlack);
      return target.PutOval(pMM, int(x), int(y), int(w), int(h));
    }
    case 169: return SoftCircle(n, target);
    default: return;
  }
}

// A disc with a ring tStep + 1 pixels wide around it, from white outside to black inside:
// the new picture shows partly through the ring, mixed by the ring's grey.
void VKEffectSequence::SoftCircle(int32_t n, platform::Picture& target) {
  if (tStep <= 0) return;
  const int64_t limit = 4 * (int64_t(MW) + MH) + 2 * int64_t(tStep) + 2;
  const int64_t d = std::min((int64_t(n) + 2) * tStep, limit);
  const int64_t x = (MW - d) / 2, y = (MH - d) / 2;
  std::vector<int> greys(size_t(tStep) + 1);
  for (int32_t i = 0; i <= tStep; ++i) greys[size_t(i)] = std::max(0, int(255 - (double(i) / tStep) * 256));
  target.MixRings(pTm, pMM, x, y, d, greys);
}
