#pragma once

#include <functional>
#include <memory>
#include <thread>

class QApplication;
class QTranslator;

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
  // Whether Qt's own texts (standard buttons, file dialogs) are in Japanese, as the program's:
  // false when the toolkit's translation could not be loaded.
  bool SpeaksJapanese() const;
  // Ends every event loop under way, the nested ones of dialogs and menus included, and
  // refuses every later modal wait (ModalWait); Exec then returns.
  static void Quit();
  // Runs the event loop for that long (timers, window events), then returns: for tests that
  // let the real timers tick.
  static void RunEventsFor(int milliseconds);
  // Handles the pending events (timers, window events, quit signals), first waiting for one
  // when none is pending; for a caller that waits, outside the event loop, until those
  // events have brought something about.
  static void WaitForEvents();
  // Hands out what waits for the event loop without running one: the posted calls and events
  // and the platform's window events (a window shown, hidden or resized), with those that
  // handing them out queues; no timer fires and no socket is read. For a caller that must do
  // the same on every run, whatever the time (the fuzz programs at the end of each input).
  static void DeliverQueued();
  // Runs `call` once from the event loop (the main one or a dialog's), after the input, quit
  // signals and timers that were pending; for work that hands the thread back to the loop
  // between its parts. False when there is no application object: `call` never runs.
  static bool Later(std::function<void()> call);

 private:
  std::unique_ptr<QApplication> qt_;
  std::unique_ptr<QTranslator> translator_;
  bool japanese_ = false;
  std::thread sessionBus_;  // asks for the session bus beside the start-up (Application.cpp)
};

}  // namespace platform
