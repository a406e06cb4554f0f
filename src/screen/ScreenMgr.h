#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "lib/RECT.h"
#include "platform/Picture.h"
#include "platform/TextPainter.h"
#include "screen/CSStext.h"
#include "screen/ObjCursor.h"
#include "screen/ObjLayer.h"
#include "screen/ObjTxtLayer.h"

class ObjSelButton;

// The compositor: 256 image layers composed from 0 upward under the two message windows
// and the click-wait cursor. Layers are composed into GWLays; layer 0 covers the screen, so
// the picture is never erased before a composition.
class ScreenMgr {
 public:
  ScreenMgr();
  ScreenMgr(const ScreenMgr&) = delete;
  ScreenMgr& operator=(const ScreenMgr&) = delete;

  std::array<ObjLayer, 256> Lay;  // layer 0 is the background layer
  int32_t ActLay = 0;             // the current layer of the layer instructions
  std::array<ObjTxtLayer, 2> LT;  // 0 the body message window, 1 the name window
  ObjCursor Cur;
  CSStext CSS;                    // the default text style
  platform::Picture GWLays;       // the composed layers without message windows
  platform::Picture GWDraw;       // the next screen of a transition
  int32_t Width = 0;
  int32_t Height = 0;
  RECT RR;  // the area composed last, which the window shows again
  bool Backing = false;  // the back log darkens the screen while it is open

  // One tick of the layers' animations and scrolls; true when one changed, the area composed
  // again left in RR. (ScreenMgrSeam.cpp)
  bool tEvent();
  // Places the click-wait cursor for the body window's page and saves the picture under it.
  void CurSetPos(platform::Picture& picture);

  // Sets the screen size, makes the screen pictures (the window picture Globals::MGW among
  // them), clears every layer and composes the empty screen into the window picture. "" or
  // the error text of the first picture that cannot be made.
  std::string Init(int32_t width, int32_t height);

  // ---- the message windows on the screen (ScreenMgrMessage.cpp) ----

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
  // Selection lines: the sheet made last, and making the item, the newest of the choice, a
  // text line of the body window, sized and placed by the window's frame and style, built
  // and with the window picture under it saved. "" or the error text.
  platform::Picture SelRect;
  std::string mNewSelLine(ObjSelButton& item);

  // Composes the layers that are drawn, each with its text, into GWLays within the rectangle,
  // and makes the rectangle the changed area RR. The window is not updated.
  void RefLay(int32_t x, int32_t y, int32_t w, int32_t h);
  // A range of layers: mode 1 clears (ObjLayer::mClear), 2 empties (mNil), 3 hides, 4 shows;
  // after hiding or showing layer 0 is visible again; other modes do nothing. `from` is
  // clamped to 0..255, a `to` outside 0..255 means 255, and a range that does not rise
  // treats `from` alone.
  void LsMain(int32_t mode, int32_t from, int32_t to);
  // Lip sync on or off for one layer's animation, or for layers 1 to 255 when layer is -1.
  void LsLipSync(int32_t layer, bool on);
  // Flattens the composed layers into one: the whole screen is composed, the layer (for 0,
  // every layer) is cleared, and the picture becomes its shown frame, without mask. A picture
  // that cannot be made is not reported: the layer then stays cleared.
  void mCopyFromBG(int32_t layer);
  // The background picture at least as large as the screen: itself when it is, else a black
  // screen-size picture with it at the top left; null when that cannot be made.
  platform::Picture OffBGLayer(const platform::Picture& picture) const;

 private:
  // A line's sheet of w x h cells from the selection look; kept in SelRect, a copy returned.
  platform::Picture OffSelLine(int32_t w, int32_t h);
  // Draws the layers' texts into GWLays; keeps its fonts from one composition to the next.
  platform::TextPainter gLays{GWLays};
};
