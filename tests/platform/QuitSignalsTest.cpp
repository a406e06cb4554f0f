#include "platform/QuitSignals.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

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

}  // namespace

// One request that arrives twice at once (`timeout` signals the program and its process group)
// leaves the quit to go on in order; a request after it ends the program, so a quit that hangs
// never holds a terminal.
TEST(QuitSignalsTest, ASignalAtTheSameMomentIsTheSameRequestALaterOneEndsTheProgram) {
  EXPECT_EXIT(SignalledChild(false), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(SignalledChild(true), testing::KilledBySignal(SIGTERM), "");
}
