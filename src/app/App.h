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

// Shows a fatal error, then quits; nothing while already quitting. The error window and the
// standard error stream both give it WithPosition.
void DlgError(const std::string& text);
// In the development mode the author learns where the run failed: the key of the last anchor
// the machine passed, and the line of the instruction that failed when the machine knows it,
// go on a line of their own under the message. Early in start-up there is no machine yet, and
// the message stands alone.
std::string WithPosition(const std::string& message);
// Set by a fatal error shown before the quit: the program then ends with a failing status, so
// a script or a service manager that started it learns that the play did not end in order.
inline bool Fatal = false;
// Marks an error that is being shown (by DlgError, or by the compile window's error display):
// the program ends with a failing status however it ends from now on (a button, a signal),
// and the text goes to the standard error stream as well, at once, for an author who started
// the program from a terminal or a script. Nothing while quitting.
void ErrorShown(const std::string& text);
// Shows a caution and goes on; nothing while quitting.
void DlgCaution(const std::string& text);
// A file that could not be written, as the standard error stream names it: its path, ": " and
// the system's reason ("/g/save/s1.sav: No space left on device").
std::string FileAndReason(const platform::FolderItem& file, std::string_view reason);
// A caution for a file that could not be written: the window, when there is one, shows `text`;
// the standard error stream gets one line of it with the file and the reason in brackets, as
// for Vlkr.ini at the quit ("Velkor caution: 書込失敗(/g/save/s1.sav: No space left on
// device)"). Nothing while quitting.
void CautionUnwritten(const std::string& text, const std::string& fileAndReason);
// Shows a piece of news that is no warning (a finished packaging) and goes on; nothing while
// quitting.
void DlgNotice(const std::string& text);

// How the two windows are shown: the player's windows install theirs at start-up; until
// then, and in headless runs, the texts go to the standard error stream.
using MessageWindow = std::function<void(const std::string& text)>;
inline MessageWindow ErrorWindow;
inline MessageWindow CautionWindow;
inline MessageWindow NoticeWindow;

// The orderly quit; runs once: saves Vlkr.ini, stops the main window's media, releases the
// managers that start-up made, then asks the event loop to end through OnQuit. A Vlkr.ini
// that cannot be written is named on the standard error stream with the reason, and, when
// the player quit from the window (`byPlayer`), in a caution as well: that run's
// preferences, read flags and global variables are lost.
void AppQuit(bool byPlayer = false);
// Removes what writes of ended programs left half done beside the game and among its saves.
void DelLeftWrites();
inline std::function<void()> OnQuit;

// -- Start-up (AppStartup.cpp) --
// The About picture: the product and its version, drawn once at start-up.
inline platform::Picture Copy;
// The maker's notice line drawn after the version on the About picture.
inline const std::string CopyStr = "Velkor developers";
// The folder that holds the program; main sets it from the running executable.
inline platform::FolderItem ProgramFolder;

// Draws the About picture; "" or "メモリ確保失敗(Open:AppleAbout)".
std::string CreateAppleAbout();
// The game root that an opened document points to: the parent of a `data` folder, of
// src.vkd, arc.vkd or Vlkr.ini (any case), the grandparent of a .sav file, or a game folder
// itself (one holding a `data` folder or src.vkd). None for any other document.
platform::FolderItem DocumentRoot(const platform::FolderItem& item);
// The root of a start without a document: the program's folder when a game lies beside it,
// otherwise the working directory, where a player starting from a shell keeps the game.
platform::FolderItem DefaultRoot();
// Finds the root from the opened document (none: no document) and makes the managers; "" or
// the text that ends start-up. An unrecognised document is a caution, not a failure.
std::string AppInit(const platform::FolderItem& item);
// Opens the manual, man/index.html beside the program, with the desktop's application for it;
// nothing when there is none.
void OpenMan();
// Loads or compiles the game, runs its configuration part and arms the first wait. Failures
// are shown and end the run; a compile failure that its window has reported quits silently.
void AppStart();

}  // namespace App
