#pragma once

#include <cstdint>
#include <string>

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

namespace Globals {

inline VirtualMachine* CPU = nullptr;
inline MemoryMgr* RAM = nullptr;
inline FileMgr* DSK = nullptr;
inline WinMain* WND = nullptr;
inline Random* Rndm = nullptr;
inline AudioMgr* AUD = nullptr;
inline ScreenMgr* SCR = nullptr;
inline ControlMgr* CTL = nullptr;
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

}  // namespace Globals
