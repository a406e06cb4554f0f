#pragma once

#include "platform/Picture.h"
#include "ui/WinTemplate.h"

// Names the game that is playing: its About picture, or its title, version, author and
// rights; the application's "Powered by" picture in the lower left corner. A press of the
// mouse or Escape closes it.
class WinAbout final : public WinTemplate {
 public:
  // Makes the window afresh from the current settings, shows it modally and releases it.
  static void Run();

  WinAbout();

  platform::Picture p;  // the game's About picture; none for the text form
  int StaticText0 = -1, StaticText2 = -1, StaticText3 = -1;

  void MouseDown();

 private:
  void Opening() override;
  void Paint();
};
