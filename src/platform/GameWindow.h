#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/DialogWindow.h"
#include "platform/GameWindowEvents.h"
#include "platform/Picture.h"

class QMenuBar;

namespace platform {

class GameWidget;

// The player's top-level window. It holds a content picture of its logical size, into which
// the owner copies the screen; the window shows that picture scaled to fit its client area,
// keeping the proportions, with black bands around it. Mouse positions come back in content
// coordinates. Hidden until shown.
class GameWindow {
 public:
  enum class Cursor { Arrow, Hand };

  explicit GameWindow(GameWindowEvents& events);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  void SetTitle(std::string_view title);
  std::string Title() const;
  // The logical size; the window itself takes it while it is not full screen.
  void SetContentSize(int width, int height);
  int Width() const;
  int Height() const;
  void SetMinimumSize(int width, int height);
  // Shows the bar along the top of the window, above the content; the window takes it as its
  // own, and its commands with their keys, which work also while the bar is hidden. The
  // content keeps its size: the window grows by the bar while the bar is shown.
  void SetMenuBar(QMenuBar* bar);
  // After the bar was shown or hidden: the window's size and the bar's place follow.
  void MenuBarChanged();
  // The client area's top-left corner on the desktop.
  void Move(int left, int top);
  int Left() const;
  int Top() const;
  // Centres the client area on the screen the window is on.
  void Centre();
  void Show();
  void Hide();
  bool Visible() const;
  void SetFullScreen(bool on);
  bool FullScreen() const;
  // Whether the window is the active one.
  bool IsActive() const;
  // Asks the window to close (as the user's close box would).
  void Close();

  // Copies the w by h block at (sx, sy) of the picture to (dx, dy) of the content, ignoring
  // the picture's mask; clipped to both.
  void Put(const Picture& source, int sx, int sy, int w, int h, int dx, int dy);
  void Fill(int x, int y, int w, int h, Color colour);
  // The content's pixel as 0xAARRGGBB; 0 outside.
  uint32_t ContentPixel(int x, int y) const;
  // Brings what was copied onto the screen now, not at the next pass of the event loop.
  void Flush();

  void SetCursor(Cursor cursor);
  Cursor CurrentCursor() const { return cursor_; }
  // Hides the pointer until the mouse next moves over the window.
  void HidePointer();
  bool PointerHidden() const;

  // Where the content is shown in the client area, in client pixels.
  using Place = DialogWindow::Place;
  Place Shown() const;
  // The content point under a client point (may lie outside the content).
  void ClientToContent(int cx, int cy, int& x, int& y) const;
  // Test hook: gives the client area this size, as the user or full screen would.
  void ResizeClientForTest(int width, int height);
  // The Qt window, for the platform's other windows that stay above it.
  GameWidget* Widget() const { return widget_.get(); }

 private:
  // Gives the window the picture's area below the bar that it has while not full screen.
  void ResizeToArea();
  // Takes the area below the bar from the window's size now: the player may have changed it.
  void KeepArea();

  std::unique_ptr<GameWidget> widget_;
  Cursor cursor_ = Cursor::Arrow;
  // The area below the bar while the window is not full screen: the content's size, or the
  // size the player gave the window before full screen, which leaving full screen brings back.
  int areaWidth_ = 0;
  int areaHeight_ = 0;
  // The bar's height included in the window's height as last sized.
  int includedBar_ = 0;
  // Full screen as asked: the toolkit's own state is the window manager's answer, and without
  // a manager the toolkit soon reports the window normal again.
  bool fullScreen_ = false;
};

}  // namespace platform
