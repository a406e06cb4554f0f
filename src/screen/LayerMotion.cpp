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

// Only `*anim` sets the last frame, to the layer's frames less one, and `*ly.load` on a layer
// other than the background starts its animation afresh; a box keeps it but leaves one frame
// or none, which no run shows. So on a layer of two frames or more the last frame lies within
// them. The background's frames are replaced while its animation goes on: its last frame may
// lie past them.
bool LastFrameHolds(const LayerMotion::Reach& reach) {
  return reach.background || reach.frames < 2 || reach.animLast < reach.frames;
}

// The frame on show is none or one of the layer's frames; on the background, and on a layer
// without frames (whose animation steps on all the same), it may be the frame the animation
// showed last, past them. A run moves within its last frame, which setting starts the run at
// frame 0.
bool ReachHolds(const LayerMotion& m, const LayerMotion::Reach& reach) {
  const bool shownLast = (reach.background || reach.frames == 0) && m.shown == m.animLast;
  const bool shown = m.shown == -1 || shownLast || (m.shown >= 0 && m.shown < reach.frames);
  return LastFrameHolds(reach) && shown && m.animNext <= reach.animLast;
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
  // A save written before the motion was kept holds zeros here; its animation's last frame
  // is bounded by the layer's frames all the same.
  if (m.kept == 0) {
    return bytes.find_first_not_of('\0') == std::string_view::npos && LastFrameHolds(reachOf());
  }
  return m.kept == 1 && AnyLayerHolds(m) && ReachHolds(m, reachOf());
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
