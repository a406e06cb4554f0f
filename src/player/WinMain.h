#pragma once

#include <cstdint>
#include <string>

// The main window as the scenario machine drives it: its title, its size and whether the
// game proper has started. The presentation loop, the drawing and the display commands grow
// here; tests replace it with recording doubles.
class WinMain {
 public:
  virtual ~WinMain() = default;

  std::string Title;
  int32_t Width = 0;
  int32_t Height = 0;
  // Set once Vlkr.ini has been loaded after the configuration part; until then no yield of
  // the machine writes Vlkr.ini.
  bool zSeenStared = false;

  virtual void SetTitle(const std::string& title) { Title = title; }
  // Gives the window the screen size, centred; called again by a second size instruction.
  virtual void SetScreenSize(int32_t width, int32_t height) {
    Width = width;
    Height = height;
  }

  // Every dialog stops the step timer while it is open, so the game waits behind it; until
  // the presentation loop brings the timer, there is nothing to stop.
  virtual void PauseTimer() {}
  virtual void ResumeTimer() {}

  // The title instruction may come before the window exists: the title is kept for it.
  static void SetGameTitle(const std::string& title);
  static inline std::string PendingTitle;
};
