#pragma once

// Two screens a transition goes between, distinct at every pixel and varying across the
// screen, so that a probe tells which picture a pixel came from and from where.

#include <cstdint>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "platform/Picture.h"

namespace testsupport {

// The screen of the worked examples.
inline constexpr int kTransitionW = 640;
inline constexpr int kTransitionH = 480;

// Old: red rises to the right, green downward, blue low. New: the reverse red, blue high.
inline uint32_t OldPixel(int x, int y) {
  return 0xFF000000u | uint32_t(x % 200) << 16 | uint32_t(y % 200) << 8 | 20u;
}
inline uint32_t NewPixel(int x, int y) {
  return 0xFF000000u | uint32_t(255 - x % 200) << 16 | uint32_t(y % 200) << 8 | 230u;
}

inline platform::Picture Screen(int w, int h, uint32_t (*at)(int, int)) {
  platform::Picture p = platform::NewVKPicture(w, h, {0, 0, 0});
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) p.SetPixel(x, y, at(x, y));
  }
  return p;
}

// The display-effect rate lives in the settings of a running game.
class EffectRate {
 public:
  explicit EffectRate(int32_t percent) {
    Globals::RAM = &ram;
    ram.SCRN->DrawEffRate = percent;
  }
  ~EffectRate() { Globals::RAM = nullptr; }
  EffectRate(const EffectRate&) = delete;
  EffectRate& operator=(const EffectRate&) = delete;

  MemoryMgr ram;
};

}  // namespace testsupport
