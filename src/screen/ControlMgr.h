#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Picture.h"
#include "platform/GameWindow.h"
#include "screen/ObjSelButton.h"

// The buttons on the screen: the items of the current choice and the on-screen menu buttons.
// It opens a choice, follows the pointer over its items and loads button sheets through a
// cache of the last sheet read.
class ControlMgr {
 public:
  std::vector<ObjSelButton> SelB;  // the items of the current choice, in the order built
  int32_t SelBLastLeft = 0;        // the item placed last: the base of relative positions
  int32_t SelBLastTop = 0;
  // During a choice the highlighted item's index, -1 for none; after it the chosen ID.
  int32_t SelBIndex = -1;
  std::vector<ObjSelButton> MenB;  // on-screen menu buttons in creation order
  int32_t MenBIndex = -1;          // the menu button under the pointer; -1 none
  bool ControlPushed = false;      // that button was pressed
  bool ControlOvered = false;      // that button is hovered
  platform::Picture SelbCache;     // a copy of the sheet SelbNew read last
  std::string SelbCPath;           // its resource name

  // Hit test of the on-screen menu buttons at a pointer event: the one under the pointer is
  // drawn hovered (pressed with press), the one left normal, the pointer becomes the hand over
  // a button. True when a button was painted. (ControlMgrSeam.cpp)
  bool ControlsEvent(int32_t x, int32_t y, platform::GameWindow* window,
                     platform::Picture& picture, bool press);
  // Redraws the menu buttons lying on the message window after a typed character.
  void RefreshOnMes(platform::Picture& picture, const platform::Picture& background);

  // Clears and drops every item of the choice; SelBIndex stays.
  void SelbDeleteAll();
  // Repaints the shown items onto the picture in their states, their backgrounds saved
  // again from the background first.
  void SelbRefresh(platform::Picture& picture, const platform::Picture& background);
  // Repaints the shown menu buttons onto the picture; with a background, their backgrounds
  // are saved again from it first.
  void Refresh(platform::Picture& picture, const platform::Picture* background);
  // Follows the pointer over the enabled items: the last item whose mask holds the point is
  // highlighted (pushed when click), the one left is drawn normal, and SelBIndex names it
  // (-1 for none). True when something was painted on the picture.
  bool SelBCheck(int32_t x, int32_t y, platform::Picture& picture, bool click);
  void MenBSetVisibleAll(bool on);
  // True when at least one menu button is shown.
  bool MenBGetVisibleAll() const;
  // Opens a button choice: the items and menu buttons drawn over the composed layers into
  // the compositor's next screen, which the main window's transition then shows (status 13).
  void mStartSelB(int32_t effect, int32_t time);
  // Opens a line choice at once (status 30), in the body message window.
  void mStartSel();
  // Appends a new button holding the named sheet, from the cache when it is the sheet read
  // last. "" or the sheet's loading error, which leaves the list and the cache unchanged.
  std::string SelbNew(std::string_view file);

 private:
  void ResetPlacing();
};
