#include "screen/LayerMotion.h"

#include <algorithm>
#include <cmath>

#include "files/RecordFields.h"
#include "screen/LpAnimation.h"
#include "screen/LpScroll.h"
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

// What any layer's motion holds: a next frame from 0, a frame shown last that is none or one
// a run reached, perhaps before its last frame was set lower (any that the animation record
// can name as its last), a direction, a scroll's count up to one past its longest pass, and
// clocks up to the longest step time.
bool AnyLayerHolds(const LayerMotion& m) {
  return m.animNext >= 0 && m.animLast >= -1 &&
         m.animLast <= LpAnimation::kLastFrameRange.high && m.animSteps >= -1 &&
         m.animSteps <= 1 && m.scrollSteps >= 0 && m.scrollSteps <= LpScroll::kCountHeld &&
         m.animSince <= LayerMotion::kElapsedKept && m.scrollSince <= LayerMotion::kElapsedKept;
}

// Whether the motion stands where only the layer's own frames and animation tell whether it
// can: a frame on show other than none and the one shown last, or a next frame past 0.
bool NeedsReach(const LayerMotion& m) {
  return (m.shown != -1 && m.shown != m.animLast) || m.animNext != 0;
}

// The frame on show is none, one of the layer's frames, or the frame its animation showed last:
// only an animation's step shows a frame past the layer's frames (its last frame was set while
// the layer held more), and that step keeps it as the frame last shown. A run moves within its
// last frame, and setting the last frame starts the run at frame 0.
bool ReachHolds(const LayerMotion& m, const LayerMotion::Reach& reach) {
  const bool shown =
      m.shown == -1 || m.shown == m.animLast || (m.shown >= 0 && m.shown < reach.frames);
  return shown && m.animNext <= reach.animLast;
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

bool LayerMotion::Decode(std::string_view bytes, const std::function<Reach()>& reachOf,
                         LayerMotion& motion) {
  RecordFields::Decode(motion, bytes, kSize, MotionFields<LayerMotion>);
  const LayerMotion& m = motion;
  if (m.kept == 0) return bytes.find_first_not_of('\0') == std::string_view::npos;
  if (m.kept != 1 || !AnyLayerHolds(m)) return false;
  return !NeedsReach(m) || ReachHolds(m, reachOf());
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
