#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/DialogWindow.h"

// The base of every dialog window. From a dialog's creation to its close the main window's
// step timer stands still, so the game waits behind it. Two dialogs open at once share the
// one timer: the first to close lets it run again. While it is open, a dialog stays above the
// game window, and a press or key in the paused game brings it to the front instead of
// reaching the game.
class WinTemplate {
 public:
  // Closes the window when its owner has not.
  virtual ~WinTemplate();
  WinTemplate(const WinTemplate&) = delete;
  WinTemplate& operator=(const WinTemplate&) = delete;

  // Shows the window and waits until one of its controls hides it.
  void ShowModal();
  // Shows the window without waiting, in front of the others.
  void Show();
  void Hide();
  // The close handling: hides the window and lets the main window's timer run again. Only
  // the first call counts.
  void Close();

  // The dialog that pauses the game, the one opened last, when one is open, brought to the
  // front with `front`. The game window asks it for every press and key.
  static bool PausingWindow(bool front);

  // While one lives, the dialogs that open stay above `owner` rather than the game window:
  // an action of the development window keeps its dialogs, and the focus they give back, on
  // that window, so that the game window does not come up with them.
  class DialogsAbove {
   public:
    explicit DialogsAbove(platform::DialogWindow& owner);
    ~DialogsAbove();
    DialogsAbove(const DialogsAbove&) = delete;
    DialogsAbove& operator=(const DialogsAbove&) = delete;

   private:
    platform::DialogWindow* before_;
  };

  platform::DialogWindow& Window() { return *window_; }
  const platform::DialogWindow& Window() const { return *window_; }

  // The font of text entry and plain-text display, a monospaced Japanese font.
  static constexpr std::string_view kTextFont = "IPAGothic";
  // The line end of the texts the dialogs show.
  static constexpr std::string_view kLineEnd = "\n";

 protected:
  explicit WinTemplate(platform::DialogWindow::Kind kind);
  // The open handling: stops the main window's timer, then raises Opening. Each window's
  // constructor calls it last, once its controls exist, so that Opening reaches them.
  void Open();
  // Raised at the end of the open handling for the window to prepare its controls.
  virtual void Opening() {}
  // A window that lets the game run while it stands behind others gives back and takes again
  // its one share of the main window's pauses; each call after the first of its kind does
  // nothing, so the window never holds more than one share.
  void HoldTimer();
  void ReleaseTimer();
  // For a window that pauses the game only while it is the active one, called before Open:
  // it neither stays above the game nor keeps the game's input from it.
  void FollowActivation() { followsActivation_ = true; }

 private:
  // The open dialogs that pause the game for as long as they are open, in their order.
  static inline std::vector<WinTemplate*> pausing_;
  // The window that the dialogs opening now stay above (DialogsAbove); the game window
  // without one.
  static inline platform::DialogWindow* owner_ = nullptr;

  std::unique_ptr<platform::DialogWindow> window_;
  bool open_ = false;
  bool holdsTimer_ = false;
  bool followsActivation_ = false;
};
