/*
 * Blocks the quit signals for the constructing thread and, only where that worked, restores the
 * mask found before, so nested holds unwind.
 */
#include "platform/QuitSignalsElsewhere.h"

#include <pthread.h>

#include "platform/QuitSignals.h"

namespace platform {

QuitSignalsElsewhere::QuitSignalsElsewhere() {
  if (!QuitSignals::Receiving()) return;
  const sigset_t quit = QuitSignals::Set();
  held_ = pthread_sigmask(SIG_BLOCK, &quit, &before_) == 0;
}

QuitSignalsElsewhere::~QuitSignalsElsewhere() {
  if (held_) pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace platform
