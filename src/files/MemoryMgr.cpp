/*
 * Builds the setting records and the save engine, and derives two menu captions from the game's
 * title, author and URL.
 */
#include "files/MemoryMgr.h"

#include "app/IntlMenu.h"

namespace {

constexpr const char* kProduct = "Velkor";

}  // namespace

// The registry's fixed start-up order, preferences first and save settings last; no record's
// defaults depend on another's.
MemoryMgr::MemoryMgr() {
  PREF = std::make_unique<PrAppPrefs>();
  GLBL = std::make_unique<PrGameGlobal>();
  MENU = std::make_unique<PrMenuItem>();
  FILE = std::make_unique<PrFiles>();
  PLYR = std::make_unique<PrPlayer>();
  SCRN = std::make_unique<PrScreen>();
  TEXT = std::make_unique<PrText>();
  VMAC = std::make_unique<PrVMSetting>();
  SAVE = std::make_unique<SaveLocal>();
  SaveSet = std::make_unique<PrSaveSetting>();
  SaveFold = std::make_unique<SaveFolder>();
}

MemoryMgr::MenuCaptions MemoryMgr::SetMenuStr() const {
  std::string site(kProduct);
  site += "のサイト";
  // Without an identity record, both captions use the product name.
  if (!GLBL) return {IntlMenu::FormatMenuAbout(kProduct), site};
  // The two captions are decided separately: a title alone changes About, while an author without
  // a URL leaves the site caption on the product name.
  return {IntlMenu::FormatMenuAbout(GLBL->Title.empty() ? kProduct : GLBL->Title),
          !GLBL->Author.empty() && !GLBL->URL.empty() ? GLBL->Author + "のサイト" : site};
}
