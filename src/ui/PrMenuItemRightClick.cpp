// The right-click menu's rows and the texts that the menus and the rows share.

#include "ui/PrMenuItem.h"

#include "app/Globals.h"
#include "platform/PopupMenu.h"
#include "player/WinMain.h"
#include "screen/ScreenMgr.h"

void PrMenuItem::StopAutoSkip() {
  if (kAuto) {
    kAuto = false;
  } else if (kNextSel) {
    kNextSel = false;
  } else if (kNextRead) {
    kNextRead = false;
  }
  if (Globals::WND) Globals::WND->EnableMenuItems();
}

std::string PrMenuItem::TxtFullScr(bool full) { return full ? "ウインドウ表示" : "フルスクリーン"; }

std::string PrMenuItem::TxtMesRect() const {
  const bool shown = Globals::SCR && Globals::SCR->LT[0].Vis;
  return shown ? "メッセージ非表示" : "メッセージ表示";
}

namespace {

using Check = platform::PopupMenu::Check;

// A row of the right-click menu; a mode's row carries the check box the menu bar's item has.
struct MenuRow {
  std::string text;
  Check check = Check::None;
};

Check ModeCheck(bool on) { return on ? Check::On : Check::Off; }

// Adds a group's rows, with a separator before it when rows stand above.
void AddMenuGroup(platform::PopupMenu& menu, std::initializer_list<MenuRow> rows) {
  bool first = true;
  for (const MenuRow& row : rows) {
    if (row.text.empty()) continue;
    if (first && !menu.Rows().empty()) menu.AddSeparator();
    first = false;
    menu.AddRow(row.text, row.check);
  }
}

}  // namespace

// The back-log row goes with auto mode and the read-skip row with skipping to the next choice:
// each is offered only while its group's own command is.
bool PrMenuItem::OpenCMM(platform::PopupMenu& menu) const {
  menu.Clear();
  if (IsEnabled(kCmdMesRect)) AddMenuGroup(menu, {{TxtMesRect()}});
  if (IsEnabled(kCmdAuto)) {
    AddMenuGroup(menu, {{"オート", ModeCheck(kAuto)},
                        {IsEnabled(kCmdBackLog) ? "バックログ" : "", ModeCheck(kBack)}});
  }
  if (IsEnabled(kCmdNextSel)) {
    AddMenuGroup(menu, {{IsEnabled(kCmdNextRead) ? "既読スキップ" : "", ModeCheck(kNextRead)},
                        {"次の選択肢まで早送り", ModeCheck(kNextSel)}});
  }
  AddMenuGroup(menu, {{IsEnabled(kCmdLoad) ? "ロード..." : ""},
                      {IsEnabled(kCmdSaveAs) ? "別名でセーブ..." : ""}});
  if (IsEnabled(kCmdPrefs)) AddMenuGroup(menu, {{"環境設定..."}});
  const bool full = Globals::WND && Globals::WND->FullScr;
  if (IsEnabled(kCmdFullScreen)) AddMenuGroup(menu, {{TxtFullScr(full)}});
  return !menu.Rows().empty();
}
