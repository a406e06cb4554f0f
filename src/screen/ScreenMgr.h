#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "lib/RECT.h"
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

  // ---- the message windows on the screen (ScreenMgrMessage.cpp) ----
  RECT RR;  // the area of the window picture that the last redraw changed

  // Lays out both windows' pages for showing: a speaker's name in its own framed window, or
  // inside the body window on a line of its own (PrText::HeadMode 1) or before the body's
  // first line, with the body's later lines indented under it when PrText::Indent is on.
  void MesCalcPos();
  // Draws the shown windows' frames and the body window's icon into the picture and widens RR
  // over them, clamped to the screen; nothing while the body window is hidden.
  void RefMes(platform::Picture& picture);
  // Composes the finished screen into the target: the layer picture GWLays, the window frames
  // and icon (RefMes) and, with withText while the body window is shown, the revealed body
  // text and the speaker's name.
  void RefTxt(platform::Picture& target, bool withText);
  // Switches the voice lip sync of a layer's animation; -1 means layers 1 to 255 (the
  // background layer never follows the voice). Other numbers do nothing.
  void LsLipSync(int32_t layer, bool on);
  // Selection lines: the sheet made last, and making the item, the newest of the choice, a
  // text line of the body window, sized and placed by the window's frame and style, built
  // and with the window picture under it saved. "" or the error text.
  platform::Picture SelRect;
  std::string mNewSelLine(ObjSelButton& item);

 private:
  // A line's sheet of w x h cells from the selection look; kept in SelRect, a copy returned.
  platform::Picture OffSelLine(int32_t w, int32_t h);
};
