// The development window's toolbar, its activation and close, and its menus.

#include "app/App.h"
#include "app/Globals.h"
#include "files/FileMgr.h"
#include "ide/IDEMainWindow.h"
#include "ide/WinIDE.h"
#include "platform/DesktopOpener.h"
#include "player/WinMain.h"
#include "vm/VirtualMachine.h"

void WinIDE::BevelButton1_Action(int index) {
  // The index is the toolbar member's own number (0, 1, 8 or 9), which ControlChanged finds from
  // the control id; it is not a position in BevelButton1.
  switch (index) {
    case kToGame: IDEMainWindow::ShowMain(); break;
    case kRefresh: RefreshAll(); break;
    case kOpenText: OpenScenarioText(); break;
    case kManual: App::OpenMan(); break;
    default: break;
  }
}

// Hands the desktop the file that the machine's current position names. Any gap on the way, from
// no machine to a name that leads to a folder, ends quietly with nothing opened.
void WinIDE::OpenScenarioText() {
  if (!Globals::CPU || !Globals::DSK) return;
  const std::string file = Globals::CPU->SNA.CurPtr.File();
  if (file.empty()) return;
  const platform::FolderItem item = Globals::DSK->GetDatItem(file);
  if (!item.Exists() || item.IsFolder()) return;
  platform::DesktopOpener(platform::DesktopRequest{platform::DesktopRequest::Kind::File,
                                                   item.AbsolutePath()});
}

void WinIDE::Activate() { HoldTimer(); }

void WinIDE::Deactivate() { ReleaseTimer(); }

// Stores the place for the next Opening, which uses it only when both numbers are above 0, and
// returns false whether or not the program is quitting.
bool WinIDE::CancelClose(bool /*appQuitting*/) {
  Prefs().x = Window().Left();
  Prefs().y = Window().Top();
  return false;
}

bool WinIDE::FileClose_Action() {
  // The same way as the close box, so that the window goes from the event loop.
  Window().PressCloseBox();
  return false;
}

// The place is read while the window object still exists, and the delete comes last because no
// member may be touched after it. The destructor clears current_, so the next Instance call builds
// a new window.
void WinIDE::Closed() {
  CancelClose(App::Qing);
  Close();
  delete this;
}

void WinIDE::EnableMenuItems() {
  if (Globals::RAM && Globals::WND) Globals::WND->SetMenuStr();
  if (platform::MenuBar::Item* close = MenuItem("FileClose")) close->enabled = true;
  if (MenuBar) MenuBar->Sync();
}

platform::MenuBar::Item* WinIDE::MenuItem(std::string_view name) {
  return MenuBar ? MenuBar->Find(name) : nullptr;
}

bool WinIDE::MenuAction(const std::string& name) {
  using Edit = platform::DialogWindow::EditAction;
  if (name == "FileClose") {
    FileClose_Action();
    return true;
  }
  // Quit and About are the application's own, as the main window runs them.
  if (name == "FileQuit" || name == "AppleAbout") return Globals::WND && Globals::WND->MenuAction(name);
  if (name == "EditCut") Window().EditFocused(Edit::Cut);
  if (name == "EditCopy") Window().EditFocused(Edit::Copy);
  if (name == "EditPaste") Window().EditFocused(Edit::Paste);
  if (name == "EditClear") Window().EditFocused(Edit::Clear);
  // A name that starts with Edit counts as handled even when none of the four commands matched.
  return name.starts_with("Edit");
}
