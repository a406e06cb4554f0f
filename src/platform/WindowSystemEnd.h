#pragma once

#include <functional>
#include <string>

namespace platform {

// The toolkit ends the process on its own, and badly, when the window system fails it: when
// no platform starts (a mistyped QT_QPA_PLATFORM, a library missing on a fresh desktop) it
// aborts with its advice to reinstall and leaves a core file; when the X server goes away
// under the running program (a logout, a dropped remote session) it calls exit, whose
// destructors then run under the program's living windows and threads and crash it. Watched
// through the toolkit's messages, each becomes one line that says what happened, the orderly
// quit where a play is under way, and status 1.
class WindowSystemEnd {
 public:
  // Gets the line that says what failed (without the program's name); runs on the GUI thread,
  // and the process ends with status 1 as soon as it returns.
  using Report = std::function<void(const std::string& line)>;

  // Watches the making of the application object, from before it is made: until WatchRun the
  // toolkit's messages are held back, and its fatal one (no platform started) goes to `failed`
  // instead.
  static void WatchStart(Report failed);
  // The application object is made: the held messages go out as they would have, and from
  // now on the loss of the X server goes to `lost`, which ends the play in order. Every
  // message of the toolkit after the loss is left out: the line says it all.
  static void WatchRun(Report lost);
};

}  // namespace platform
