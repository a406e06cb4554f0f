// The platform's mouse and key events turned into the window's user events.

#include <string>

#include "app/App.h"
#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrAppPrefs.h"
#include "lib/InterfaceLib.h"
#include "player/SuperWindow.h"

namespace {

// A long press counts in quarter seconds.
constexpr double kSuperWindowLongPressUnit = 250000;

// The event a key of the window raises; keys outside the table raise a raw key.
struct SuperWindowKeyRow {
  platform::KeyPress::Code key;
  bool click;         // UsrClickLeft
  int32_t cursorKey;  // UsrCurKey code, or 0
  int32_t special;    // UsrSpcKey code, or 0
  bool hidePointer;
};

constexpr SuperWindowKeyRow kSuperWindowKeys[] = {
    {platform::KeyPress::Code::Return, true, 0, 0, true},
    {platform::KeyPress::Code::Enter, true, 0, 0, true},
    {platform::KeyPress::Code::Delete, false, 0, SuperWindow::kSpcDelete, true},
    {platform::KeyPress::Code::ForwardDelete, false, 0, SuperWindow::kSpcDelete, true},
    {platform::KeyPress::Code::Space, false, 0, SuperWindow::kSpcSpace, true},
    {platform::KeyPress::Code::Up, false, SuperWindow::kKeyUp, 0, true},
    {platform::KeyPress::Code::Down, false, SuperWindow::kKeyDown, 0, true},
    {platform::KeyPress::Code::Left, false, SuperWindow::kKeyLeft, 0, true},
    {platform::KeyPress::Code::Right, false, SuperWindow::kKeyRight, 0, true},
    {platform::KeyPress::Code::PageUp, false, SuperWindow::kKeyPageUp, 0, true},
    {platform::KeyPress::Code::PageDown, false, SuperWindow::kKeyPageDown, 0, true},
    {platform::KeyPress::Code::Help, false, 0, SuperWindow::kSpcHelp, false},
    {platform::KeyPress::Code::F1, false, 0, SuperWindow::kSpcHelp, false},
    {platform::KeyPress::Code::F12, false, 0, SuperWindow::kSpcF12, false},
};

// The character code of the text's first character, lower-cased: the code point of a
// multi-byte character, 0 for no text.
int32_t SuperWindowRawCode(const std::string& text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) {
    return (lead >= 'A' && lead <= 'Z') ? lead - 'A' + 'a' : lead;
  }
  int32_t code = 0;
  int extra = 0;
  if ((lead & 0xE0) == 0xC0) code = lead & 0x1F, extra = 1;
  else if ((lead & 0xF0) == 0xE0) code = lead & 0x0F, extra = 2;
  else code = lead & 0x07, extra = 3;
  for (int i = 1; i <= extra && i < int(text.size()); ++i) {
    code = code << 6 | (static_cast<unsigned char>(text[size_t(i)]) & 0x3F);
  }
  return code;
}

}  // namespace

double SuperWindow::LongPressTime() {
  const MemoryMgr* ram = Globals::RAM;
  if (!ram || !ram->PREF) return 0;
  return ram->PREF->CMMWait * kSuperWindowLongPressUnit;
}

bool SuperWindow::Paused(bool front) { return PausingWindow && PausingWindow(front); }

void SuperWindow::WindowMouseDown(int x, int y, bool contextual) {
  if (!Active || Paused(true)) return;
  InterfaceLib::CURSShow();
  if (contextual) {
    UsrClickRight();
    return;
  }
  if (LongPressTime() > 0) MDownTime = App::Time();
  UsrMDrag(x - GWX, y - GWY);
}

void SuperWindow::WindowMouseDrag(int x, int y) {
  if (!Active || Paused(false)) return;
  const bool longPress = MDownTime > 0 && LongPressTime() < App::Time() - MDownTime;
  InterfaceLib::CURSShow();
  if (longPress) {
    MDownTime = 0;
    UsrClickRight();
  } else {
    UsrMDrag(x - GWX, y - GWY);
  }
}

void SuperWindow::WindowMouseUp(int x, int y) {
  InterfaceLib::CURSShow();
  if (!Active || Paused(false)) return;
  // With the long press on, a press not recorded has already become a right click.
  if (LongPressTime() > 0 && MDownTime == 0) return;
  const int32_t bx = x - GWX, by = y - GWY;
  if (bx < 0 || by < 0 || bx > Globals::MGW.Width() || by > Globals::MGW.Height()) return;
  MDownTime = 0;
  UsrMDrag(bx, by);
  EnableMenuItems();
  UsrClickLeft();
}

void SuperWindow::WindowMouseMove(int x, int y) {
  InterfaceLib::CURSShow();
  if (Active && !Paused(false)) UsrMOver(x - GWX, y - GWY);
}

void SuperWindow::WindowKeyDown(const platform::KeyPress& key) {
  if (!Active || Paused(true)) return;
  bool hide = true;
  bool found = false;
  for (const SuperWindowKeyRow& row : kSuperWindowKeys) {
    if (row.key != key.Key) continue;
    found = true;
    hide = row.hidePointer;
    if (row.click) UsrClickLeft();
    if (row.cursorKey != 0) UsrCurKey(row.cursorKey);
    if (row.special != 0) UsrSpcKey(row.special);
    break;
  }
  if (!found && !key.Command && !key.Shift && !key.Control && !key.Text.empty()) {
    hide = !UsrRawKey(SuperWindowRawCode(key.Text));
  }
  EnableMenuItems();
  if (hide) InterfaceLib::CURSHide();
}

void SuperWindow::WindowWheel(int notches) {
  // The wheel pages as Page Up and Page Down do: back into the back log and forward again.
  if (!Active || notches == 0 || Paused(false)) return;
  UsrCurKey(notches > 0 ? kKeyPageUp : kKeyPageDown);
}

void SuperWindow::WindowActivate(bool active) {
  Active = active;
  Activated(active);
}

bool SuperWindow::WindowCloseRequest() {
  if (CancelClose()) return false;
  Close();
  return true;
}
