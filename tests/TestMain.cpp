#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Application.h"

// Tests run headless: the offscreen platform and SDL's dummy audio driver, unless the
// caller asked for a real display or device.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  platform::Application app(argc, argv);
  return RUN_ALL_TESTS();
}
