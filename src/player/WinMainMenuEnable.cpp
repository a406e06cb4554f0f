// The menu bar's texts, check marks and enabling, brought up to date before a menu opens or a
// shortcut fires, and whenever a command or the step timer changes what is available.

#include "player/WinMain.h"

#include "app/Globals.h"
#include "app/IntlMenu.h"
#include "files/MemoryMgr.h"
#include "files/PrGameGlobal.h"
#include "screen/ControlMgr.h"
#include "ui/PrMenuItem.h"

namespace {

constexpr std::string_view kMenuProductName = "Velkor";

// The items that the player's commands enable, with their command codes.
struct MenuCommandItem {
  std::string_view name;
  int32_t code;
};
constexpr MenuCommandItem kMenuCommandItems[] = {
    {"FileLoad", PrMenuItem::kCmdLoad},         {"FileSave", PrMenuItem::kCmdSave},
    {"FileSaveAs", PrMenuItem::kCmdSaveAs},     {"FileTitle", PrMenuItem::kCmdTitle},
    {"FilePrefs", PrMenuItem::kCmdPrefs},       {"ViewMesRect", PrMenuItem::kCmdMesRect},
    {"ViewBackLog", PrMenuItem::kCmdBackLog},   {"ViewAuto", PrMenuItem::kCmdAuto},
    {"ViewNextSel", PrMenuItem::kCmdNextSel},   {"ViewNextRead", PrMenuItem::kCmdNextRead},
    {"ViewFullScreen", PrMenuItem::kCmdFullScreen},
};

}  // namespace

void WinMain::InstallMenuBar(platform::MenuBar& bar) {
  MenuBar = &bar;
  bar.EnableItems = [this] { EnableMenuItems(); };
  bar.Action = [this](const std::string& name) { return MenuAction(name); };
  // The game waits under an open menu, as under the right-click menu.
  bar.MenuOpen = [this](bool open) {
    if (open) {
      PauseTimer();
    } else {
      ResumeTimer();
    }
  };
  if (Window()) Window()->SetMenuBar(bar.Native());
}

platform::MenuBar::Item* WinMain::MenuItem(std::string_view name) {
  return MenuBar ? MenuBar->Find(name) : nullptr;
}

void WinMain::SetMenuStr() {
  const auto setText = [this](std::string_view name, std::string text) {
    if (platform::MenuBar::Item* item = MenuItem(name)) item->text = std::move(text);
  };
  const MemoryMgr* ram = Globals::RAM;
  const PrGameGlobal* game = ram ? ram->GLBL.get() : nullptr;
  const std::string product(kMenuProductName);
  if (!game) {
    setText("AppleAbout", IntlMenu::FormatMenuAbout(product));
    setText("HelpURL", product + "のサイト");
    return;
  }
  setText("AppleAbout", IntlMenu::FormatMenuAbout(game->Title.empty() ? product : game->Title));
  const bool ownSite = !game->Author.empty() && !game->URL.empty();
  setText("HelpURL", (ownSite ? game->Author : product) + "のサイト");
  if (const PrMenuItem* menu = ram->MENU.get()) {
    setText("ViewMesRect", menu->TxtMesRect());
    setText("ViewFullScreen", PrMenuItem::TxtFullScr(FullScr));
  }
}

void WinMain::EnableMenuItems() {
  const MemoryMgr* ram = Globals::RAM;
  if (!ram) return;
  SetMenuStr();
  if (const PrMenuItem* menu = ram->MENU.get()) {
    const auto mark = [this](std::string_view name, bool on) {
      if (platform::MenuBar::Item* item = MenuItem(name)) item->checked = on;
    };
    mark("ViewAuto", menu->kAuto);
    mark("ViewBackLog", menu->kBack);
    mark("ViewNextSel", menu->kNextSel);
    mark("ViewNextRead", menu->kNextRead);
    if (platform::MenuBar::Item* about = MenuItem("AppleAbout")) about->enabled = true;
    for (const MenuCommandItem& command : kMenuCommandItems) {
      if (platform::MenuBar::Item* item = MenuItem(command.name)) {
        item->enabled = menu->IsEnabled(command.code);
      }
    }
  }
  if (MenuBar) {
    // Full screen shows no menu bar; the menus are refreshed on entering and leaving it.
    if (MenuBar->Visible() == FullScr) {
      MenuBar->SetVisible(!FullScr);
      if (Window()) Window()->MenuBarChanged();
    }
    MenuBar->Sync();
  }
  FollowMenuButtons();
}

// The faces follow what the command model makes available, as the menu items do: repainted
// where they show otherwise. Transitions and movies draw each frame anew into the screen
// picture, over the faces: there every face is painted again over the frame.
void WinMain::FollowMenuButtons() {
  ControlMgr* controls = Globals::CTL;
  if (!controls) return;
  const bool painted = DrawsFrames(Status) ? controls->MenBPaintOver(Globals::MGW)
                                           : controls->MenBFollowEnabling(Globals::MGW);
  if (painted) RefScr();
}

bool WinMain::DrawsFrames(int32_t status) {
  return (PresentStatus::IsTransition(status) && !PresentStatus::IsScreenEffect(status)) ||
         status == PresentStatus::Movie;
}
