#include "platform/QuitSignals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "platform/Application.h"
#include "platform/QuitSignalsElsewhere.h"

namespace {

// Installs the handlers in a child of the test, sends it SIGTERM as given and ends it with
// status 0 when it is still alive.
void SignalledChild(bool pauseBetween) {
  if (!platform::QuitSignals::Install([](int) {}).empty()) std::_Exit(2);
  std::raise(SIGTERM);
  if (pauseBetween) std::this_thread::sleep_for(std::chrono::milliseconds(600));
  std::raise(SIGTERM);
  std::_Exit(0);
}

// Holds the calling thread for a second where no caught signal reaches it, as putting a large
// file on disk does: the parent of vfork waits for its child's end, unmoved by caught signals.
void WaitUnmoved() {
  const pid_t child = vfork();
  if (child == 0) {
    const timespec second{1, 0};
    nanosleep(&second, nullptr);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
}

// A child that holds its quit signals elsewhere while it waits unmoved, with SIGTERM sent from
// another thread 0.1 s into the wait, after a first one before it when `quitting`. Ends with
// status 0 when it is still alive and heard the quit once, 3 when it heard it otherwise.
void SignalledDuringAWait(bool quitting) {
  int heard = 0;
  if (!platform::QuitSignals::Install([&heard](int) { ++heard; }).empty()) std::_Exit(2);
  if (quitting) std::raise(SIGTERM);
  std::thread sender([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(getpid(), SIGTERM);
  });
  {
    platform::QuitSignalsElsewhere aside;
    WaitUnmoved();
  }
  sender.join();
  for (int k = 0; k < 40 && heard == 0; ++k) platform::Application::RunEventsFor(50);
  platform::Application::RunEventsFor(50);
  std::_Exit(heard == 1 ? 0 : 3);
}

}  // namespace

// One request that arrives twice at once (`timeout` signals the program and its process group)
// leaves the quit to go on in order; a request after it ends the program, so a quit that hangs
// never holds a terminal.
TEST(QuitSignalsTest, ASignalAtTheSameMomentIsTheSameRequestALaterOneEndsTheProgram) {
  EXPECT_EXIT(SignalledChild(false), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(SignalledChild(true), testing::KilledBySignal(SIGTERM), "");
}

// A signal is timed at its arrival, also while the thread that would run its handler waits on
// the disk for a second: a second signal 0.1 s after the first is the same request, not a later
// one that ends the program and leaves its file half written; a lone signal in the wait is
// heard once.
TEST(QuitSignalsTest, ASignalDuringALongWriteIsTimedAtItsArrival) {
  for (const bool quitting : {true, false}) {
    SCOPED_TRACE(quitting ? "second signal" : "lone signal");
    EXPECT_EXIT(SignalledDuringAWait(quitting), testing::ExitedWithCode(0), "");
  }
}
