#pragma once

#include <memory>

class QApplication;

namespace platform {

// The desktop application object: windows, fonts, timers and the event loop need exactly one
// for the life of the program. Construct it first in main (and in every test program).
class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  int Exec();
  // Runs the event loop for that long (timers, window events), then returns: for tests that
  // let the real timers tick.
  static void RunEventsFor(int milliseconds);

 private:
  std::unique_ptr<QApplication> qt_;
};

}  // namespace platform
