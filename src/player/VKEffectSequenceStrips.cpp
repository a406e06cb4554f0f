// Mosaic (391), strips and combs (601 to 614): the mosaic coarsens the old picture and refines
// the new one; strips and combs copy lines of the end picture in place.

#include <algorithm>

#include "player/VKEffectSequence.h"

void VKEffectSequence::d3(int32_t n, platform::Picture& target) {
  if (Efx != 391 || n < 0 || n > 15) return;
  const int32_t b = n < 8 ? 2 << n : 1 << (16 - n);
  const platform::Picture& source = n < 8 ? pSt : *pEn;
  pTm = source.ScaledSharp(std::max(1, MW / b), std::max(1, MH / b));
  target.PutScaled(pTm, 0, 0, target.Width(), target.Height());
}

void VKEffectSequence::d6(int32_t n, platform::Picture& target) {
  const platform::Picture& en = *pEn;
  auto column = [&](int64_t x, int64_t w) {
    target.Put(en, int(x), 0, int(w), MH, int(x), 0);
  };
  auto row = [&](int64_t y, int64_t h) { target.Put(en, 0, int(y), MW, int(h), 0, int(y)); };
  const int64_t s = tStep;
  switch (Efx) {
    case 601: {
      const int64_t x = 2 * int64_t(n) * s;
      column(x, s);
      return column(MW - x + s, s);
    }
    case 602: {
      const int64_t y = 2 * int64_t(n) * s;
      row(y, s);
      return row(MH - y + s, s);
    }
    case 611:
    case 612:
    case 613:
    case 614:
      for (int64_t i = 0; i < 16; ++i) {
        // The horizontal combs start one step later than the vertical ones.
        const int64_t k = Efx <= 612 ? int64_t(n) - i - 1 : int64_t(n) - i;
        const int64_t edge = Efx <= 612 ? MW : MH;
        const bool fromEnd = Efx == 612 || Efx == 614;
        const int64_t at = ((fromEnd ? edge - 16 * k : 16 * k) + 15 - i) * s;
        if (at < 0 || at >= edge) continue;
        if (Efx <= 612) {
          column(at, s);
        } else {
          row(at, s);
        }
      }
      return;
    default: return;
  }
}
