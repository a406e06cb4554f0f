#pragma once

#include <csignal>
#include <functional>
#include <string>

namespace platform {

// The desktop's ways of ending a program: Ctrl+C in the terminal (SIGINT), a service manager or
// the end of a session (SIGTERM) and a closed terminal (SIGHUP). Each asks for the orderly quit
// on the GUI thread: the handler only writes the signal's number into a pipe, whose reading end
// the event loop watches. SDL is told to keep its own handlers out, as they would swallow the
// signals into an event queue that nothing reads. A second signal while the quit is under way
// ends the program at once, so a quit that hangs never holds a terminal; signals within half a
// second of the first are the same request (a tool that signals the program and its process
// group, a terminal's Ctrl+C reaching the whole group) and leave the quit to go on in order.
// A signal is timed when it arrives: a thread of its own waits for the signals, so that one
// arriving while the GUI thread waits on the disk is taken at once (QuitSignalsElsewhere).
class QuitSignals {
 public:
  // Installs the handlers; OnSignal runs on the GUI thread's event loop for each signal. ""
  // or the error text (the program then keeps the default handlers). Installing again
  // replaces OnSignal and arms the handlers that a signal has set back to the default.
  static std::string Install(std::function<void(int signal)> onSignal);
  // The quit signals.
  static sigset_t Set();
  // Whether the handlers are installed in this process and its thread for them runs.
  static bool Receiving();
};

}  // namespace platform
