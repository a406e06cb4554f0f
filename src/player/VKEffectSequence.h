#pragma once

#include <cstdint>
#include <string>

#include "platform/Picture.h"

// The window's own transition engine, in its least form: every effect is an immediate change
// to the end picture.
class VKEffectSequence {
 public:
  int32_t Efx = 0;          // the running effect; 0 none
  platform::Picture pEn;    // the picture the transition leads to

  // Prepares the engine for a screen of that size. "" or the error text.
  std::string Init(int32_t width, int32_t height);
  // Frame n of the transition into the target: the end picture.
  void Draw(int32_t n, platform::Picture& target);
};
