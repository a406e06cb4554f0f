/*
 * Records the game title even before a window exists, and readies the window for a movie.
 */
#include "player/WinMain.h"

#include "app/Globals.h"
#include "player/AudioMgr.h"

void WinMain::SetGameTitle(const std::string& title) {
  PendingTitle = title;
  if (Globals::WND) Globals::WND->SetTitle(title);
}

void WinMain::VideoApplyWindow() {
  if (Globals::AUD) Globals::AUD->ClearAll();
  EraseUpperLayers();
  Video1.Left = 0;
  Video1.Top = 0;
  Video1.Width = Width;
  // The extra 20 holds the controller strip, so a window 480 high still gets a picture 480 high.
  Video1.Height = Height + 20;
  Video1.Visible = true;
}
