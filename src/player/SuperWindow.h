#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/Color.h"
#include "platform/GameWindow.h"
#include "platform/GameWindowEvents.h"

// The base of the player's main window: it shows the window picture Globals::MGW at
// (GWX, GWY) with bands around it, switches full screen, and turns the platform's mouse and
// key events into the eight user events below, with coordinates relative to the window
// picture. Without an opened platform window the drawing calls do nothing, so the logic can
// be driven by hand.
class SuperWindow : public platform::GameWindowEvents {
 public:
  ~SuperWindow() override;

  int32_t GWX = 0;  // the window picture's top-left corner in the window
  int32_t GWY = 0;
  bool Active = false;   // the window is the active one; no input event while false
  bool FullScr = false;  // the window fills the screen
  double MDownTime = 0;  // App::Time of a left press while the long press is on; 0 none
  int32_t FullLeft = 0;  // the window's place before full screen
  int32_t FullTop = 0;
  platform::Color ForeColor{0, 0, 0};  // the colour of the bands and of the flash

  // The platform window, made hidden (the framework's Open): black bands, the place kept for
  // full screen, no press pending, active.
  void OpenWindow();
  platform::GameWindow* Window() const { return window_.get(); }

  // The whole window picture into the window at (GWX, GWY).
  virtual void RefScr();
  // Bands, then RefScr.
  virtual void RefWin();
  // One block of the window picture to the same place in the window.
  virtual void RefRct(int32_t left, int32_t top, int32_t width, int32_t height);
  // Shift is held while the window is active; hides the pointer when it is.
  bool IsShiftKey();
  virtual void FullScreenWindow();
  void ClearKeyBuffer() {}
  void ShowMenuBar() {}
  void HideMenuBar() {}
  // Paging direction of a cursor key in the body window's text direction: 1, -1 or 0.
  int32_t GetTextCurDir(int32_t key) const;
  // Recentres the window picture in a window of that size, then RefWin.
  void Resized(int32_t width, int32_t height);
  // The menus' refresh pass; the main window builds it.
  virtual void EnableMenuItems() {}
  // Asked before the window closes; true keeps it open.
  virtual bool CancelClose() { return false; }
  // After the window has closed.
  virtual void Close() {}

  // The user events.
  virtual void UsrClickLeft() {}
  virtual void UsrCurKey(int32_t key) { (void)key; }
  virtual void UsrClickRight() {}
  virtual bool UsrMDrag(int32_t x, int32_t y) { (void)x, (void)y; return false; }
  virtual void Activated(bool active) { (void)active; }
  virtual bool UsrRawKey(int32_t code) { (void)code; return false; }
  virtual void UsrSpcKey(int32_t code) { (void)code; }
  virtual bool UsrMOver(int32_t x, int32_t y) { (void)x, (void)y; return false; }

  // Whether a window that pauses the game stands open, brought to the front with `front`; the
  // dialog windows install it. While one is open the game takes no press, key, wheel or
  // pointer move: a press or key brings that window to the front instead.
  static inline std::function<bool(bool front)> PausingWindow;

  // The platform's events (SuperWindowInput.cpp); coordinates are the window's.
  void WindowMouseDown(int x, int y, bool contextual) override;
  void WindowMouseDrag(int x, int y) override;
  void WindowMouseUp(int x, int y) override;
  void WindowMouseMove(int x, int y) override;
  void WindowKeyDown(const platform::KeyPress& key) override;
  void WindowWheel(int notches) override;
  void WindowActivate(bool active) override;
  bool WindowCloseRequest() override;

  // Cursor key codes of UsrCurKey.
  static constexpr int32_t kKeyUp = 1;
  static constexpr int32_t kKeyDown = 3;
  static constexpr int32_t kKeyLeft = 5;
  static constexpr int32_t kKeyRight = 7;
  static constexpr int32_t kKeyPageUp = 11;
  static constexpr int32_t kKeyPageDown = 13;
  // Special key codes of UsrSpcKey.
  static constexpr int32_t kSpcHelp = 1;
  static constexpr int32_t kSpcDelete = 9;
  static constexpr int32_t kSpcSpace = 32;
  static constexpr int32_t kSpcF12 = 252;

 protected:
  // Lets go of the platform window; a subclass calls it first in its destructor, so that the
  // window's last events still find the whole object.
  void DestroyWindow();

  std::unique_ptr<platform::GameWindow> window_;

 private:
  // The long press of the preferences in App::Time microseconds; 0 off.
  static double LongPressTime();
  // True when a pausing window is open and so the game must not take an input; a press or
  // key (`front`) brings that window to the front.
  static bool Paused(bool front);
};
