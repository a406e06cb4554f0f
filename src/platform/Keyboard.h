#pragma once

#include <functional>

namespace platform {

// The state of the modifier keys at this moment, whatever window has the focus and whatever
// event is being handled. Asking the system costs a round trip to the display server, which
// the click-wait cursor would pay on every frame; so while the program is the active one Shift
// is followed through the input events it receives (a key event of Shift itself leaves it
// unknown until the next question, since the state such an event carries is the one before
// it), the system is asked only when that is unknown or says Shift is held, and always while
// another program is active. Without a GUI application no key is down.
class Keyboard {
 public:
  // The Option (Alt) key is held down.
  static bool AltDown();
  // The Shift key is held down.
  static bool ShiftDown();
  // The Shift key as last known, for code that runs whenever the event loop is about to wait:
  // the system is asked only when the state is unknown since a Shift key or activation event.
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
  // Test hook: when set, it answers in place of the system when Shift is asked for, so that
  // the following of the input events can be checked (and the questions counted).
  static inline std::function<bool()> ShiftQueryForTest;

 private:
  static inline int shortcutDepth_ = 0;
};

}  // namespace platform
