#pragma once

#include <cstdint>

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

  // Counts the step the layer has just been moved by. Past iMx a looping scroll starts again
  // and answers true (the layer goes back to its start); any other stops where it is.
  bool NextValue();
};
