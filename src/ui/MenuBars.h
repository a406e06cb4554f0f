#pragma once

#include "platform/MenuBar.h"

// The application's menu bars, each a single instance built on first use and kept until quit.
// A bar only names its menus and items; the window that installs it decides what they do.

// The player's menus with the developer items in the Help menu: the default bar, kept by the
// main window in a development run.
platform::MenuBar& MenuMainDev();
// The player's menus of a packaged game.
platform::MenuBar& MenuMain();
// The name-input window's Edit menu, and the bar it installs when it opens, which adds a File
// menu with the preferences and quit items.
platform::MenuBar& MenuNameWin();
platform::MenuBar& MenuNameMac();
