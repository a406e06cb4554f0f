#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Picture.h"
#include "screen/CSStext.h"
#include "screen/ObjCursor.h"
#include "screen/ObjLayer.h"
#include "screen/ObjTxtLayer.h"

// The compositor: 256 image layers composed from 0 upward under the two message windows
// and the click-wait cursor.
class ScreenMgr {
 public:
  ScreenMgr();

  std::array<ObjLayer, 256> Lay;  // layer 0 is the background layer
  int32_t ActLay = 0;             // the current layer of the layer instructions
  std::array<ObjTxtLayer, 2> LT;  // 0 the body message window, 1 the name window
  ObjCursor Cur;
  CSStext CSS;                    // the default text style
  platform::Picture GWLays;       // the composed layers without message windows
  platform::Picture GWDraw;       // the next screen of a transition
  int32_t Width = 0;
  int32_t Height = 0;

  // Sets the screen size and makes the screen pictures. "" or the error text.
  std::string Init(int32_t width, int32_t height);

  // -- Seams for the player's commands: the compositor's operations of these names, connected
  // when the compositor arrives; unset, nothing is changed or drawn. --
  // The layer-range operation: mode 1 clears the layers first to last (last -1: the top one).
  std::function<void(int32_t mode, int32_t first, int32_t last)> LsMain;
  // Recomposes the layers inside the rectangle into GWLays.
  std::function<void(int32_t left, int32_t top, int32_t width, int32_t height)> RefLay;
  // Draws the composed layers with the visible message windows (their texts when withText)
  // into target.
  std::function<void(platform::Picture& target, bool withText)> RefTxt;
};
