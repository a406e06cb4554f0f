#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Picture.h"

// The program's single instances. Start-up makes them in a fixed order and quit releases
// them in reverse; between the two every part reaches its neighbours through these.
class VirtualMachine;
class MemoryMgr;
class FileMgr;
class WinMain;
class Random;
class AudioMgr;
class ScreenMgr;
class ControlMgr;
class DevelopMgr;

namespace Globals {

inline VirtualMachine* CPU = nullptr;
inline MemoryMgr* RAM = nullptr;
inline FileMgr* DSK = nullptr;
inline WinMain* WND = nullptr;
inline Random* Rndm = nullptr;
inline AudioMgr* AUD = nullptr;
inline ScreenMgr* SCR = nullptr;
inline ControlMgr* CTL = nullptr;
inline DevelopMgr* DEV = nullptr;
// The window picture: the screen as the player sees it, message windows included.
inline platform::Picture MGW;

// Called when the scenario sets the screen size: makes the main window when there is none
// and gives it that size. "" or the error text.
std::string InitWindow(int32_t width, int32_t height);
// Lets go of the main window that InitWindow made, at the end of the quit.
void ReleaseWindow();

// Skipping: true while Shift is held or the player's skip-read or skip-to-choice mode is on.
// Display, wait and audio commands then cut their effects short.
bool IsSkipping();
// The player's skip-read or skip-to-choice mode is on.
bool SkipModeOn();

// -- Making and releasing the managers (GlobalsInit.cpp) --
// Makes every manager in its fixed order, deciding the run mode on App::Root; "" or the text
// of the first step that failed (nothing after it runs). Development mode also lets the
// machine's jumps compile their files, reporting a failed compile in the error window.
std::string InitGlobals();
// Releases the audio manager, the buttons and the compositor, in that order.
void CloseDrivers();
// Releases the window picture, the fonts, the settings registry, the machine and the file
// manager, in that order.
void CloseServices();
// Destroys the managers that the two above released. They stay alive until then because a
// release may come from inside one of them (the quit instruction runs in the machine); the
// program calls this once its event loop has ended.
void DisposeReleased();
// Lets a test stand in for an allocation that fails: asked with each manager's name
// ("VirtualMachine", "MemoryManager", ...) before it is made; true refuses it.
inline std::function<bool(std::string_view part)> RefuseToMake;

}  // namespace Globals
