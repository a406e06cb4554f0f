#include "player/VKEffectSequence.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <span>

#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrScreen.h"

namespace {

constexpr platform::Color kSeqWhite{255, 255, 255};
constexpr platform::Color kSeqBlack{0, 0, 0};

int32_t DisplayEffectRate() {
  return Globals::RAM && Globals::RAM->SCRN ? Globals::RAM->SCRN->DrawEffRate : 100;
}

bool IsBlockEffect(int32_t e) {
  return (e >= 1 && e <= 8) || (e >= 21 && e <= 26) || (e >= 81 && e <= 84) ||
         (e >= 91 && e <= 94);
}

}  // namespace

// The working pictures are made when a sequence needs them and let go when it ends: at a
// large screen size they would otherwise hold several screens of memory between transitions.
// Init only refuses a size no picture can have.
std::string VKEffectSequence::Init(int32_t width, int32_t height) {
  MW = width;
  MH = height;
  cX = width / 2;
  cY = height / 2;
  Release();
  if (width < 1 || height < 1) return "画像メモリ確保失敗(EffectSeq.Init)";
  return "";
}

void VKEffectSequence::KeepEndPicture() {
  if (pEn == &pEnOwn) return;
  pEnOwn = *pEn;
  pEn = &pEnOwn;
}

void VKEffectSequence::Release() {
  pTm = {};
  pMM = {};
  pEnOwn = {};
  pEn = &pEnOwn;
  pSt = {};
}

int32_t VKEffectSequence::Diagonal() const {
  return int32_t(std::sqrt(double(MW) * MW + double(MH) * MH));
}

int32_t VKEffectSequence::nSetTMax(int32_t time, int32_t defaultSteps) {
  const int32_t t = time >= 2 ? time : defaultSteps;
  tMax = t;
  // Held within the integers: a long time at a rate above 100 would pass them.
  return int32_t(std::clamp(double(DisplayEffectRate()) / 100 * t, double(INT32_MIN),
                            double(INT32_MAX)));
}

void VKEffectSequence::nSetTMaxFade(int32_t levels) {
  tStep = 256 / levels;
  tMax = levels - 1;
  Efx = 709;
}

// K is 0 when the rate is so low that no whole step remains: the movement then completes at
// once instead of dividing by zero.
int32_t VKEffectSequence::StepOver(int32_t distance, int32_t k) {
  return k > 0 ? distance / k : distance;
}

void VKEffectSequence::NewSequence(int32_t effect, const platform::Picture& from,
                                   const platform::Picture& to, int32_t time) {
  Efx = effect;
  pEn = &to;
  tPeriod = 1;
  tMax = 0;
  if (IsBlockEffect(effect)) {
    const int32_t k = nSetTMax(time, effect == 8 ? 20 : 40);
    tPeriod = 16;
    tStep = StepOver(effect == 2 ? MH : MW, k);
  } else if (effect == 101 || effect == 102) {
    tStep = StepOver(MW, nSetTMax(time, 16));
    tPeriod = 48;
    nInitMask();
  } else if (effect == 119 || effect == 120 || effect == 169) {
    tStep = StepOver(Diagonal(), nSetTMax(time, 16));
    tPeriod = 48;
    nInitMask();
  } else if (effect >= 201 && effect <= 207) {
    tStep = nSetTMax(time, 20);
    tPeriod = 16;
    nInitMask();
  } else if (effect == 391) {
    tMax = 16;
    tPeriod = 100;
  } else if (effect == 601 || effect == 602) {
    tStep = time < 1 ? 2 : time;
    tMax = int32_t((effect == 601 ? MW : MH) / (2 * int64_t(tStep)));
    tPeriod = 8;
  } else if (effect >= 611 && effect <= 614) {
    tMax = (effect <= 612 ? MW : MH) / 10;
    tStep = 1;
    tPeriod = 16;
  } else if (effect >= 701 && effect <= 705) {
    nSetTMaxFade(4 << (effect - 701));
    tPeriod = effect == 701 ? 45 : 30;
  } else if (effect == 709) {
    tStep = StepOver(256, nSetTMax(time, 8));
    tPeriod = 30;
  }
  // A sequence without frames (an immediate change) never reads its start picture.
  if (tMax > 0) KeepStartPicture(from);
}

void VKEffectSequence::KeepStartPicture(const platform::Picture& from) {
  if (pSt.Width() != MW || pSt.Height() != MH) pSt = platform::NewVKPicture(MW, MH, kSeqWhite);
  pSt.Put(from, 0, 0, from.Width(), from.Height(), 0, 0);
}

void VKEffectSequence::Draw(int32_t step, platform::Picture& target) {
  if (App::Qing) return;
  if (Efx < 100) {
    d0(step, target);
  } else if (Efx < 200) {
    d1(step, target);
  } else if (Efx < 300) {
    d2(step, target);
  } else if (Efx < 400) {
    d3(step, target);
  } else if (Efx < 700) {
    d6(step, target);
  } else if (Efx < 800) {
    d7(step, target);
  }
}

void VKEffectSequence::nInitMask() {
  pTm = platform::NewVKPicture(MW, MH, kSeqWhite);
  pMM = platform::NewVKPicture(MW, MH, kSeqWhite);
  pMM.Put(*pEn, 0, 0, pEn->Width(), pEn->Height(), 0, 0);
}

void VKEffectSequence::PolySet() {
  if (pts.size() < 2) return;
  pTm.FillPolygon(std::span<const int32_t>(pts).subspan(1), kSeqBlack);
}

void VKEffectSequence::PolyDraw(platform::Picture& target) {
  PolySet();
  if (pts.size() < 2) return;
  target.PutPolygon(pMM, std::span<const int32_t>(pts).subspan(1));
}

int64_t VKEffectSequence::Reach(int32_t n) const {
  // Past four diagonals every shape already covers the screen; beyond that only the size of
  // the numbers would grow.
  const int64_t limit = 4 * (int64_t(MW) + MH);
  return std::clamp<int64_t>(int64_t(n) * tStep, -limit, limit);
}

void VKEffectSequence::d7(int32_t n, platform::Picture& target) {
  const int64_t level = 256 - (int64_t(n) + 1) * tStep;
  // The start picture with the end picture mixed in, in one pass over the screen.
  target.FadeFrom(pSt, *pEn, int(std::clamp<int64_t>(level, 0, 256)));
}
