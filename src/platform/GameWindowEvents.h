#pragma once

#include <string>

namespace platform {

// A key as the game window reports it: the keys the player's window tells apart, the
// character the key types and the modifiers held.
struct KeyPress {
  enum class Code {
    Other, Return, Enter, Delete, ForwardDelete, Space,
    Up, Down, Left, Right, PageUp, PageDown, Help, F1, F12,
  };
  Code Key = Code::Other;
  std::string Text;  // UTF-8, as typed (may be empty)
  bool Command = false;
  bool Shift = false;
  bool Control = false;
};

// What the game window tells its owner. Coordinates are those of the window's content
// picture (its logical size), whatever size the window is shown at.
class GameWindowEvents {
 public:
  virtual ~GameWindowEvents() = default;
  // A button pressed; contextual: the platform's context-menu press (right button).
  virtual void WindowMouseDown(int x, int y, bool contextual) = 0;
  virtual void WindowMouseDrag(int x, int y) = 0;
  virtual void WindowMouseUp(int x, int y) = 0;
  virtual void WindowMouseMove(int x, int y) = 0;
  virtual void WindowKeyDown(const KeyPress& key) = 0;
  // Wheel notches: positive away from the user.
  virtual void WindowWheel(int notches) = 0;
  virtual void WindowActivate(bool active) = 0;
  // The user asks to close the window; false keeps it open.
  virtual bool WindowCloseRequest() = 0;
};

}  // namespace platform
