#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "files/RecordFields.h"
#include "platform/Color.h"
#include "screen/ButtonState.h"

// The screen effects the scenario orders (shake and flash), the player's transition speed,
// back-log darkening and selection blinking, and the look of text-line selections. Travels in
// a saved game as one block; the three player preferences also in the preference file.
class PrScreen {
 public:
  bool SFXDirection = true;  // shake up and down; false: left and right
  platform::Color SFXColor{255, 255, 255};
  int32_t SFXShake = 10;  // pixels: the first displacement is twice this
  int32_t SFXFlash = 2;   // number of flashes
  bool BackMask = true;   // darken the screen under the back log
  int32_t DrawEffRate = 100;  // transition length in percent; 0 draws at once
  int32_t SelBlink = 2;       // blinks of a chosen selection, 0 to 5
  platform::Color SelHighLight{255, 255, 255};
  platform::Color SelDisabled{96, 96, 96};
  // Mask grey behind a text-line selection in each drawn state (normal, hover, pressed,
  // disabled): 0 opaque.
  std::array<int32_t, ButtonState::kCount> SelOpacity{255, 96, 160, 255};

  // The shake's size and the flashes' count a scenario sets, kept there within these ranges
  // and read back from a save into them, so that a load plays as the play did and neither
  // effect runs for long: a shake of 4096 first moves the screen 8192 pixels, as wide as a
  // window can be, in 127 steps (10.2 s), and 64 flashes take 128 steps (10.2 s). Both fit the
  // record's 16 bits read as signed, so that a negative value an earlier release saved comes
  // back as none, as it played.
  static constexpr RecordFields::Range kShakeRange{0, 4096};
  static constexpr RecordFields::Range kFlashRange{0, 64};
  static int32_t KeptShake(int64_t v) { return kShakeRange.Clamp(v); }
  static int32_t KeptFlash(int64_t v) { return kFlashRange.Clamp(v); }

  // The displacement in pixels at step n of a shake: 2 x SFXShake / (n + 1), truncated,
  // negative on even steps, so the screen swings to and fro and settles.
  int32_t GetSFXOffset(int32_t n) const;
  // The 26-byte record in a save container.
  std::string SaveEnc() const;
  // "" or "整合性のないセーブファイルです"; on failure the record stays as it was.
  std::string SaveDec(std::string_view block);
};
