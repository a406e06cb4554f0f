#pragma once

#include <functional>

namespace platform {

// One wait of the program's in a nested event loop: a dialog waiting for its buttons, the
// file dialog, a popup menu. The application's quit ends every wait under way, during the
// start-up as well as inside the main loop, and once the quit has begun no wait starts: a quit
// asked from outside (a signal) is never held up by a window waiting for an answer that
// nobody will give.
class ModalWait {
 public:
  // The wait is under way for as long as the object lives; End ends it (it quits the wait's
  // loop or dismisses its window, and returns before the loop has unwound).
  explicit ModalWait(std::function<void()> end);
  ~ModalWait();
  ModalWait(const ModalWait&) = delete;
  ModalWait& operator=(const ModalWait&) = delete;

  // Whether the quit has begun: a wait about to start must not.
  static bool Refused();
  // Ends every wait under way, the innermost first, and refuses every later one.
  static void EndAll();
  // Lets waits start again, for a process that goes on after a quit (a test program).
  static void Allow();

 private:
  std::function<void()> end_;
};

}  // namespace platform
