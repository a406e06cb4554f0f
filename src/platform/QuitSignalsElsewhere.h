#pragma once

#include <csignal>

namespace platform {

// While one lives, the thread that made it takes none of the quit signals (SIGINT, SIGTERM,
// SIGHUP): the thread that QuitSignals keeps for them takes each at the moment it arrives.
// Made around waits that no caught signal cuts short (a large file put on disk), so that a
// signal is timed at its arrival and not when the wait ends: a second signal of the same
// request, half a second after the first, must not look like a later one. Does nothing until
// QuitSignals has installed its handlers in this process.
class QuitSignalsElsewhere {
 public:
  QuitSignalsElsewhere();
  ~QuitSignalsElsewhere();
  QuitSignalsElsewhere(const QuitSignalsElsewhere&) = delete;
  QuitSignalsElsewhere& operator=(const QuitSignalsElsewhere&) = delete;

 private:
  bool held_ = false;
  sigset_t before_{};
};

}  // namespace platform
