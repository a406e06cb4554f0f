#pragma once

#include <cstdint>
#include <functional>

namespace platform {
class GameWindow;
}

// The few calls to the window manager, the pointer and the keyboard made outside the
// windows themselves.
namespace InterfaceLib {

// The Option (Alt) key is held at this moment: the load and save commands then show the
// system's file dialogs even when the game has screens of its own for them.
bool IsOptAltKey();

// The pointer shape set last on a window: 0 the arrow (also at start), kHandCursor the hand.
// The two setters skip the platform call when the shape is already the wanted one.
inline int32_t MouseState = 0;
constexpr int32_t kHandCursor = 32649;
void CURSArrow(platform::GameWindow* window);
void CURSHand(platform::GameWindow* window);
// Hides the pointer over the player's window until the mouse next moves; CURSShow has
// nothing to do, since the pointer comes back by itself.
void CURSHide();
inline void CURSShow() {}
// The window whose pointer CURSHide hides: the main window, once it exists.
inline platform::GameWindow* PointerWindow = nullptr;

// Full screen with the menu bar hidden, and back to the window at (left, top) with the menu
// bar shown; nothing without a window. Both refresh the menus afterwards.
void FullScreenEnter(platform::GameWindow* window);
void FullScreenExit(platform::GameWindow* window, int32_t left, int32_t top);
// The menus' refresh pass, installed by the main window.
inline std::function<void()> RefreshMenus;

// The system's alert sound, once.
void SystemBeep();

}  // namespace InterfaceLib
