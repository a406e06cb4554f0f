#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Picture.h"

// The player's own screen-transition engine: from an effect number and a time it works out
// the step count and period of a transition from a start picture to an end picture, and draws
// frame n of it into the window picture. The hundreds of the effect number choose the family:
// below 100 wipes, boxes, pushes and slides; below 200 shapes opening from the centre; below
// 300 clock sweeps; 391 the mosaic; below 700 strips and combs; below 800 cross-fades.
// A frame draws only what changed since the frame before; the target is never cleared.
class VKEffectSequence {
 public:
  VKEffectSequence() = default;
  // pEn may point at the engine's own picture: copying would leave it pointing at another's.
  VKEffectSequence(const VKEffectSequence&) = delete;
  VKEffectSequence& operator=(const VKEffectSequence&) = delete;

  platform::Picture pSt;  // start picture: the engine's own copy
  // End picture: the caller's picture itself, not a copy, so that what the caller keeps
  // drawing into it (the layers moving during a fade) shows in the following frames. The
  // caller keeps it alive until the run has ended; never null.
  const platform::Picture* pEn = &pEnOwn;
  platform::Picture pTm;  // the grey mask of the mask families, the reduced mosaic picture
  int32_t MW = 0;         // width of every picture: the screen's
  int32_t MH = 0;
  int32_t Efx = 0;        // the running effect; 0 when no transition runs
  int32_t tStep = 0;      // pixels, a count or a level per step, by family
  int32_t tPeriod = 1;    // milliseconds between steps
  int32_t tMax = 0;       // number of steps
  platform::Picture pMM;  // the end picture that gets the mask pTm
  int32_t cX = 0;         // MW div 2
  int32_t cY = 0;
  std::vector<int32_t> pts;  // polygon vertices x1, y1, x2, y2, ... from element 1

  // Sets the size; the pictures are made by the sequences that need them. "" or
  // "画像メモリ確保失敗(EffectSeq.Init)" for a size no picture can have.
  std::string Init(int32_t width, int32_t height);
  // Prepares a transition: `from` is copied, `to` is held (it must outlive the run). The
  // caller then runs tMax steps tPeriod ms apart. An unknown effect gets no steps.
  void NewSequence(int32_t effect, const platform::Picture& from, const platform::Picture& to,
                   int32_t time);
  // Draws frame `step` (0 to tMax - 1) into the target; nothing while the application quits.
  void Draw(int32_t step, platform::Picture& target);

  // The end picture becomes the engine's own copy of it, so that a caller's picture that goes
  // away during the run is never read.
  void KeepEndPicture();
  // After a run: lets go of every picture, the end picture included; nothing reads them
  // until the next sequence.
  void Release();

  // The diagonal of the screen, trunc(sqrt(MW^2 + MH^2)): the size the round shapes grow to.
  int32_t Diagonal() const;
  // Scales the step count by the display-effect rate R (percent): tMax = T, the time when it
  // is at least 2, else the default; the result is K = trunc(R / 100 * T).
  int32_t nSetTMax(int32_t time, int32_t defaultSteps);

 private:
  void nSetTMaxFade(int32_t levels);
  // pSt becomes a copy of `from`, made at the screen's size when it has none.
  void KeepStartPicture(const platform::Picture& from);
  // A white mask and a copy of the end picture that will get it.
  void nInitMask();
  // Fills the polygon of pts into the mask in black.
  void PolySet();
  // The per-step size of a movement over `distance` completed in K steps.
  static int32_t StepOver(int32_t distance, int32_t k);
  // n x tStep, the distance moved by frame n, held within a few screens: a frame past the
  // completed position draws the whole screen, clipped, whatever the rate made of the step.
  int64_t Reach(int32_t n) const;

  void d0(int32_t n, platform::Picture& target);  // wipes, boxes, pushes, slides
  void d1(int32_t n, platform::Picture& target);  // shapes opening from the centre
  void d2(int32_t n, platform::Picture& target);  // clock sweeps
  void d3(int32_t n, platform::Picture& target);  // mosaic
  void d6(int32_t n, platform::Picture& target);  // strips and combs
  void d7(int32_t n, platform::Picture& target);  // cross-fade
  void SoftCircle(int32_t n, platform::Picture& target);
  // PolySet, then the end picture drawn through the same polygon.
  void PolyDraw(platform::Picture& target);

  platform::Picture pEnOwn;  // the end picture until a sequence names one
};
