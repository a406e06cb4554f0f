// The handlers of the menu bar's items: the File and View items hand their command codes to
// the player's command model, so that a menu item, its shortcut, the right-click menu and the
// scenario run the same command; the Help items open the help, the web page and the
// developer's windows.

#include "player/WinMain.h"

#include <map>

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "files/MemoryMgr.h"
#include "files/PrFiles.h"
#include "files/PrGameGlobal.h"
#include "ui/PrMenuItem.h"
#include "ui/WinAbout.h"
#include "ui/WinGest.h"

namespace {

// Runs a command of the model; false without one.
bool RunMenuCommand(int32_t code) {
  PrMenuItem* menu = Globals::RAM ? Globals::RAM->MENU.get() : nullptr;
  return menu ? menu->DoMenu(code) : false;
}

// The commands whose handlers leave the menu event to the platform.
bool RunUnanswered(int32_t code) {
  RunMenuCommand(code);
  return false;
}

}  // namespace

bool WinMain::MenuAction(const std::string& name) {
  using Handler = bool (WinMain::*)();
  static const std::map<std::string, Handler, std::less<>> handlers = {
      {"ViewNextSel", &WinMain::ViewNextSel_Action},
      {"ViewMesRect", &WinMain::ViewMesRect_Action},
      {"ViewAuto", &WinMain::ViewAuto_Action},
      {"FileTitle", &WinMain::FileTitle_Action},
      {"FileSaveAs", &WinMain::FileSaveAs_Action},
      {"FileSave", &WinMain::FileSave_Action},
      {"FileLoad", &WinMain::FileLoad_Action},
      {"ViewFullScreen", &WinMain::ViewFullScreen_Action},
      {"FilePrefs", &WinMain::FilePrefs_Action},
      {"ViewBackLog", &WinMain::ViewBackLog_Action},
      {"ViewNextRead", &WinMain::ViewNextRead_Action},
      {"HelpURL", &WinMain::HelpURL_Action},
      {"HelpCenter", &WinMain::HelpCenter_Action},
      {"HelpDevWin", &WinMain::HelpDevWin_Action},
      {"HelpDevMan", &WinMain::HelpDevMan_Action},
      {"HelpDevCpl", &WinMain::HelpDevCpl_Action},
  };
  if (name == "AppleAbout") {
    AppleAbout_Action();
    return true;
  }
  if (name == "FileQuit") {
    // The quit goes through the close query, as closing the window does.
    CancelClose(true);
    return true;
  }
  const auto found = handlers.find(name);
  return found != handlers.end() && (this->*found->second)();
}

bool WinMain::FileLoad_Action() { return RunMenuCommand(PrMenuItem::kCmdLoad); }
bool WinMain::FileSave_Action() { return RunMenuCommand(PrMenuItem::kCmdSave); }
bool WinMain::FileSaveAs_Action() { return RunMenuCommand(PrMenuItem::kCmdSaveAs); }

bool WinMain::FileTitle_Action() { return RunUnanswered(PrMenuItem::kCmdTitle); }
bool WinMain::FilePrefs_Action() { return RunUnanswered(PrMenuItem::kCmdPrefs); }
bool WinMain::ViewMesRect_Action() { return RunUnanswered(PrMenuItem::kCmdMesRect); }
bool WinMain::ViewBackLog_Action() { return RunUnanswered(PrMenuItem::kCmdBackLog); }
bool WinMain::ViewAuto_Action() { return RunUnanswered(PrMenuItem::kCmdAuto); }
bool WinMain::ViewNextSel_Action() { return RunUnanswered(PrMenuItem::kCmdNextSel); }
bool WinMain::ViewNextRead_Action() { return RunUnanswered(PrMenuItem::kCmdNextRead); }
bool WinMain::ViewFullScreen_Action() { return RunUnanswered(PrMenuItem::kCmdFullScreen); }

bool WinMain::HelpCenter_Action() {
  if (Globals::RAM && Globals::RAM->FILE) Globals::RAM->FILE->OpenHelp();
  return false;
}

bool WinMain::HelpURL_Action() {
  if (Globals::RAM && Globals::RAM->GLBL) Globals::RAM->GLBL->OpenHelpURL();
  return false;
}

// The development window inspects a game being written; a packaged game has none.
bool WinMain::HelpDevWin_Action() {
  if (Globals::DSK && !Globals::DSK->IsVKD && ShowDevWindow) ShowDevWindow();
  return false;
}

bool WinMain::HelpDevCpl_Action() {
  if (ShowPackWindow) ShowPackWindow();
  return false;
}

bool WinMain::HelpDevMan_Action() {
  App::OpenMan();
  return false;
}

void WinMain::AppleAbout_Action() { WinAbout::Run(); }

void WinMain::ShowSystemReport() { WinGest::Instance().ShowReport(); }
