#include "screen/LayerMotion.h"

#include <algorithm>
#include <cmath>

#include "files/RecordFields.h"
#include "screen/ObjLayer.h"

namespace {

template <class Motion> void MotionFields(Motion& m, RecordFields& r) {
  r.UInt8(0, m.kept);
  r.Int32(1, m.shown);
  r.Int32(5, m.animNext);
  r.Int32(9, m.animLast);
  r.Int16(13, m.animSteps);
  r.UInt32(15, m.animSince);
  r.Int32(19, m.scrollSteps);
  r.UInt32(23, m.scrollSince);
}

// Whole microseconds rounded up: a step is due past a whole number of them, and the clock's
// ticks come at whole ones, so a step comes at the same tick after a load as without it.
int64_t Since(const SuperAnime& clock, double now) {
  const double since = std::ceil(now - clock.LastSec);
  if (!(since > 0)) return 0;
  return since >= double(LayerMotion::kElapsedKept) ? LayerMotion::kElapsedKept : int64_t(since);
}

}  // namespace

LayerMotion LayerMotion::Of(const ObjLayer& layer, double now) {
  LayerMotion m;
  m.kept = 1;
  m.shown = layer.Img.Idx;
  m.animNext = layer.An.Idx;
  m.animLast = layer.An.CountLast;
  m.animSteps = layer.An.Steps;
  m.animSince = Since(layer.An, now);
  m.scrollSteps = layer.Ar.Idx;
  m.scrollSince = Since(layer.Ar, now);
  return m;
}

std::string LayerMotion::Encode() const {
  return RecordFields::Encode(*this, kSize, MotionFields<const LayerMotion>);
}

bool LayerMotion::Decode(std::string_view bytes, LayerMotion& motion) {
  RecordFields::Decode(motion, bytes, kSize, MotionFields<LayerMotion>);
  const LayerMotion& m = motion;
  if (m.kept == 0) return bytes.find_first_not_of('\0') == std::string_view::npos;
  // A run's next frame is never below frame 0 once a step has been taken, and the frame last
  // shown is one of them or none yet.
  return m.kept == 1 && m.shown >= -1 && m.animNext >= 0 && m.animLast >= -1 &&
         m.animSteps >= -1 && m.animSteps <= 1 && m.animSince <= kElapsedKept &&
         m.scrollSince <= kElapsedKept;
}

void LayerMotion::ApplyTo(ObjLayer& layer, double now) const {
  layer.Ar.LastX = layer.Pos.Left;
  layer.Ar.LastY = layer.Pos.Top;
  if (kept == 0) return;
  if (layer.Img.iMax() >= 0) layer.Img.Idx = shown;
  layer.An.Idx = animNext;
  layer.An.CountLast = animLast;
  layer.An.Steps = animSteps;
  layer.An.LastSec = now - double(animSince);
  layer.Ar.Idx = scrollSteps;
  layer.Ar.LastSec = now - double(scrollSince);
}
