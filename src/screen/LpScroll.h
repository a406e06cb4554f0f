#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "screen/SuperAnime.h"

// A layer's scroll: a distance per step from a start position.
class LpScroll : public SuperAnime {
 public:
  int32_t ScrX = 0;  // pixels per step
  int32_t ScrY = 0;
  int32_t OrgLeft = 0;  // the start position
  int32_t OrgTop = 0;
  int32_t LastX = 0;  // the previous position, the area to compose again
  int32_t LastY = 0;

  // The step count and the step sizes as the scroll record keeps them: the count within
  // 0..65535 (a count below 0 scrolls as 0 does), each size within -32768..32767 pixels. The
  // scroll commands set them through these, so that a load scrolls as was played.
  static constexpr RecordFields::Range kStepsRange = RecordFields::kUInt16Range;
  static constexpr RecordFields::Range kStepSizeRange = RecordFields::kInt16Range;
  static int32_t KeptSteps(int64_t v) { return kStepsRange.Clamp(v); }
  static int32_t KeptStepSize(int64_t v) { return kStepSizeRange.Clamp(v); }

  // The highest step count: one past the largest iMx, where every pass has ended. A scroll
  // played on after its pass without a reset counts no further, which changes nothing it does.
  static constexpr int32_t kCountHeld = kStepsRange.high + 1;

  // Counts the step the layer has just been moved by. Past iMx a looping scroll starts again
  // and answers true (the layer goes back to its start); any other stops where it is.
  bool NextValue();

  // The 16-byte state record of a save: the settings, the origin and the running flag. The
  // step count and the step clock go into the layer record beside it (LayerMotion).
  static constexpr size_t kRecordSize = 16;
  std::string StEncode() const;
  // Reads such a record into the fields; a shorter one reads as if padded with zeros and
  // bytes beyond the record are ignored.
  void StDecode(std::string_view record);
  // The development window's lines, each ended by a line break.
  std::string Profile() const;
};
