#pragma once

#include <functional>

namespace platform {

// The state of the modifier keys at this moment, whatever window has the focus and whatever
// event is being handled: the system is asked, not the last event. Without a GUI application
// no key is down.
class Keyboard {
 public:
  // The Option (Alt) key is held down.
  static bool AltDown();
  // The Shift key is held down.
  static bool ShiftDown();
  // The Shift key was held down at the last input event: no question to the system, which
  // costs a round trip to the display server; for code that runs whenever the event loop is
  // about to wait.
  static bool ShiftDownAtLastEvent();

  // True while a command chosen by its key shortcut runs: the modifiers held then are the
  // shortcut's own, not keys held while a menu is chosen with the mouse.
  static bool ByShortcut() { return shortcutDepth_ > 0; }
  // Marks the delivery of a shortcut, for as long as it lives.
  class ShortcutScope {
   public:
    ShortcutScope() { ++shortcutDepth_; }
    ~ShortcutScope() { --shortcutDepth_; }
    ShortcutScope(const ShortcutScope&) = delete;
    ShortcutScope& operator=(const ShortcutScope&) = delete;
  };

  // Test hook: when set, it answers in place of the keyboard for AltDown.
  static inline std::function<bool()> AltForTest;
  // Test hook: when set, it answers in place of the keyboard for ShiftDown.
  static inline std::function<bool()> ShiftForTest;

 private:
  static inline int shortcutDepth_ = 0;
};

}  // namespace platform
