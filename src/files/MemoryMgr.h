#pragma once

#include <memory>
#include <string>

#include "files/PrAppPrefs.h"
#include "files/PrFiles.h"
#include "files/PrGameGlobal.h"
#include "files/PrPlayer.h"
#include "files/PrSaveSetting.h"
#include "files/PrScreen.h"
#include "files/PrText.h"
#include "files/PrVMSetting.h"
#include "files/SaveFolder.h"
#include "files/SaveLocal.h"
#include "ui/PrMenuItem.h"

// The settings registry (Globals::RAM): owns every setting record of the running game and the
// save engine for the whole run. Records are read and changed in place, never replaced.
class MemoryMgr {
 public:
  // The menu-bar captions that follow the game's identity.
  struct MenuCaptions {
    std::string About;    // the About item
    std::string HelpURL;  // the Help menu's web-site item
  };

  std::unique_ptr<PrGameGlobal> GLBL;    // the game's identity
  std::unique_ptr<PrMenuItem> MENU;      // menu switches, auto and skip
  std::unique_ptr<PrSaveSetting> SaveSet;
  std::unique_ptr<PrFiles> FILE;         // scenario and help file names
  std::unique_ptr<PrPlayer> PLYR;        // player names
  std::unique_ptr<PrScreen> SCRN;        // screen effects, selection look
  std::unique_ptr<PrText> TEXT;          // message text
  std::unique_ptr<SaveLocal> SAVE;       // the save engine
  std::unique_ptr<PrAppPrefs> PREF;      // application preferences
  std::unique_ptr<PrVMSetting> VMAC;     // input text, random range
  std::unique_ptr<SaveFolder> SaveFold;  // where the save files live

  // Makes every record with its defaults.
  MemoryMgr();

  // The About caption names the game's title and the web-site caption its author while the
  // game declares both an author and a site; otherwise both name Velkor.
  MenuCaptions SetMenuStr() const;
};
