#pragma once

#include "platform/MenuBar.h"

// The development window's menu bars, each a single instance built on first use and shared by
// every development window of the run. MenuIDEWin is the bar a window is made with; MenuIDEMac,
// which the window installs when it opens, adds the preferences and About items.
platform::MenuBar& MenuIDEWin();
platform::MenuBar& MenuIDEMac();
