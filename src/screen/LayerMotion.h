#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "screen/SuperAnime.h"

class ObjLayer;

// Where a layer's moving parts stood when a save was made: the frame on show, the place of the
// animation in its run and of the scroll in its steps, and how long before the save each took
// its last step. The layer record keeps it in its reserved section, behind the box's shape,
// so that a load shows what was on show and each next step comes when it would have come. Its
// first byte is 1; saves written before it was kept hold 0 there, and their layers load
// afresh as they always did (frame 0 on show, the steps counted anew, a step due at once).
class LayerMotion {
 public:
  static constexpr size_t kSize = 27;
  // The time since a step that is kept, in microseconds: one past the longest step time, after
  // which a step is due at once whatever the step time; a longer time is kept as this.
  static constexpr int64_t kElapsedKept = int64_t(SuperAnime::kStepTimeRange.high) * 1000 + 1;

  // The layer's motion at `now` (App::Time microseconds).
  static LayerMotion Of(const ObjLayer& layer, double now);
  std::string Encode() const;
  // What the layer's own records let its motion reach: the frames its save names, the last
  // frame its animation runs to (LpAnimation::iMx as the animation record keeps it) and
  // whether it is the background, whose frames `*ly.load` replaces while its motion goes on.
  struct Reach {
    int32_t frames = 0;
    int32_t animLast = 0;
    bool background = false;
  };
  // The motion in a record's bytes; false when they hold what no game writes on a layer of the
  // reach that `reachOf` gives (a damaged save): on a layer of two frames or more, a last
  // frame, a next frame or a frame on show past its frames, whatever the other fields say.
  static bool Decode(std::string_view bytes, const std::function<Reach()>& reachOf,
                     LayerMotion& motion);
  // Puts a decoded motion into a layer whose frames, animation and scroll records are loaded,
  // as at `now`. A scroll's last drawn place becomes the place the load draws the layer at.
  void ApplyTo(ObjLayer& layer, double now) const;

  int32_t kept = 0;        // 1 when the rest is kept
  int32_t shown = -1;      // the layer's frame on show
  int32_t animNext = 0;    // the animation's next frame, its frame last shown, its direction
  int32_t animLast = -1;
  int32_t animSteps = 0;
  int64_t animSince = 0;   // microseconds since the animation's last step
  int32_t scrollSteps = 0; // the scroll's steps in its pass
  int64_t scrollSince = 0; // microseconds since the scroll's last step
};
