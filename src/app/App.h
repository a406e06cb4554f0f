#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/AppVers.h"
#include "lib/MemoryBlock.h"
#include "platform/FolderItem.h"
#include "platform/Picture.h"

// The application's own state: the game root, the game key, the versions, the quitting flag,
// the clock, and the two message windows through which every error reaches the player.
namespace App {

// Set first thing when the application starts to quit; long loops and the message windows
// test it and stop or stay silent.
inline bool Qing = false;
// The game root: the application's folder or the one an opened document points to.
inline platform::FolderItem Root;
// The 16-byte game key, derived from the game's author, title and id once all three are set;
// empty until then. Never stored.
inline MemoryBlock GameID;
inline const AppVers Vers;

// The single time base of the program, in microseconds.
double Time();
// The item of that name directly in the game root, existing or not; none without a root.
platform::FolderItem RootItem(std::string_view name);

// Shows a fatal error, then quits; nothing while already quitting.
void DlgError(const std::string& text);
// Shows a caution and goes on; nothing while quitting.
void DlgCaution(const std::string& text);

// How the two windows are shown: the player's windows install theirs at start-up; until
// then, and in headless runs, the texts go to the standard error stream.
using MessageWindow = std::function<void(const std::string& text)>;
inline MessageWindow ErrorWindow;
inline MessageWindow CautionWindow;

// The maker's notice line of the About picture, and that picture: "Powered by Velkor", the
// version and the notice on 180 x 70 pixels, made by CreateAppleAbout.
inline std::string CopyStr = "(c) the Velkor developers";
inline platform::Picture Copy;
// "" or "メモリ確保失敗(Open:AppleAbout)".
std::string CreateAppleAbout();

// Opens "man/index.html" beside the application with its own application; nothing when
// either is missing.
void OpenMan();

// The orderly quit; runs once. What it closes is registered by the parts that start.
void AppQuit();
inline std::function<void()> OnQuit;

}  // namespace App
