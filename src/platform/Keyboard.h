#pragma once

#include <functional>

namespace platform {

// The state of the modifier keys at this moment, whatever window has the focus.
class Keyboard {
 public:
  // The Option (Alt) key is held down.
  static bool AltDown();

  // Test hook: when set, it answers in place of the keyboard.
  static inline std::function<bool()> AltForTest;
};

}  // namespace platform
