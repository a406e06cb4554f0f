#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>

#include "platform/Application.h"
#include "vm/VirtualMachine.h"

// Tests run headless: the offscreen platform and SDL's dummy audio driver, unless the
// caller asked for a real display or device.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::Application app(argc, argv);
  // Tests drive the machine one resume at a time and look at what it did when Main returns:
  // a run handed back to an event loop the test does not spin would look like a stop, the
  // sooner the slower the machine. The tests of that hand-back shorten the slice themselves.
  VirtualMachine::SliceMicros = std::numeric_limits<double>::infinity();
  return RUN_ALL_TESTS();
}
