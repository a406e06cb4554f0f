#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Picture.h"
#include "screen/CSStext.h"
#include "screen/ObjCursor.h"
#include "screen/ObjLayer.h"
#include "screen/ObjTxtLayer.h"

class ObjSelButton;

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

  // Selection lines: the sheet made last, and making the item, the newest of the choice, a
  // text line of the body window, sized and placed by the window's frame and style, built
  // and with the window picture under it saved. "" or the error text.
  platform::Picture SelRect;
  std::string mNewSelLine(ObjSelButton& item);

 private:
  // A line's sheet of w x h cells from the selection look; kept in SelRect, a copy returned.
  platform::Picture OffSelLine(int32_t w, int32_t h);
};
