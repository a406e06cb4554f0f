#include "player/WinMain.h"

#include "app/Globals.h"

void WinMain::SetGameTitle(const std::string& title) {
  PendingTitle = title;
  if (Globals::WND) Globals::WND->SetTitle(title);
}
