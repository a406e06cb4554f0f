#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lib/RECT.h"
#include "platform/Picture.h"
#include "platform/TextPainter.h"
#include "screen/CSStext.h"
#include "screen/ComposedScreen.h"
#include "screen/LoadPictures.h"
#include "screen/ObjCursor.h"
#include "screen/ObjLayer.h"
#include "screen/ObjTxtLayer.h"

class ObjSelButton;

// The compositor: 256 image layers composed from 0 upward under the two message windows
// and the click-wait cursor. Layers are composed into GWLays over black: where layer 0 does
// not cover the screen opaquely (moved, faded, hidden, showing no frame) the black shows.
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
  platform::Picture GWBack;       // the back log's darkening overlay, drawn through its mask
  int32_t Width = 0;
  int32_t Height = 0;
  RECT RR;  // the area composed last, which the window shows again
  bool Backing = false;  // the back log darkens the screen while it is open

  // The largest screen: no display shows more than 8K UHD (7680 x 4320 pixels), and a side
  // past 8192 pixels is no screen either. A game of this size takes 0.8 to 1.2 GB for its
  // screen pictures, the window's scaled copy and the transitions' pictures. A side is at least
  // one pixel.
  static constexpr int32_t kMaxSide = 8192;
  static constexpr int64_t kMaxPixels = int64_t(7680) * 4320;
  static bool SizeFits(int32_t width, int32_t height);

  // Sets the screen size, makes the screen pictures (the window picture Globals::MGW among
  // them), clears every layer and composes the empty screen into the window picture. "" or
  // the error text of the first picture that cannot be made; a size past the largest screen
  // is one whose window picture cannot be made, and nothing is allocated for it.
  std::string Init(int32_t width, int32_t height);

  // ---- the message windows on the screen (ScreenMgrMessage.cpp) ----

  // Lays out both windows' pages for showing: a speaker's name in its own framed window, or
  // inside the body window on a line of its own (PrText::HeadMode 1) or before the body's
  // first line, with the body's later lines indented under it when PrText::Indent is on.
  // A page longer than the body window shows the lines that fit and keeps the window's
  // bottom corner free for the click-wait cursor (ObjTxtLayer::CursorRoom).
  void MesCalcPos();
  // Draws the shown windows' frames and the body window's icon into the picture and widens RR
  // over them, clamped to the screen; nothing while the body window is hidden.
  void RefMes(platform::Picture& picture);
  // Composes the finished screen into the target: the layer picture GWLays, the window frames
  // and icon (RefMes) and, with withText while the body window is shown, the revealed body
  // text and the speaker's name, then the choice items and menu buttons in their states over
  // the new screen. While the back log is open (and the player wants it) its overlay darkens
  // the window picture Globals::MGW under the message windows.
  void RefTxt(platform::Picture& target, bool withText);
  // The whole screen anew: every layer composed into GWLays (RefLay over the screen), then the
  // finished screen into the target (RefTxt). Whatever was put into GWLays besides the layers
  // (a movie's last picture) is gone.
  void RefAll(platform::Picture& target, bool withText);
  // The back log's overlay at the screen's size (GWBack), made on first use.
  const platform::Picture& BackLogOverlay();
  // Selection lines: the sheet made last, and making the item, the newest of the choice, a
  // text line of the body window, sized and placed by the window's frame and style, built
  // and with the window picture under it saved. "" or the error text.
  platform::Picture SelRect;
  std::string mNewSelLine(ObjSelButton& item);
  // Lets go of the sheet and the cells that the choice's lines were made from.
  void ForgetSelLines();

  // Composes the layers that are drawn, each with its text, over black into GWLays within the
  // rectangle, and makes the rectangle the changed area RR. The window is not updated.
  void RefLay(int32_t x, int32_t y, int32_t w, int32_t h);
  // One step of every layer's scroll and animation at App::Time, layers 255 down to 0. When
  // any layer changed, the union of the changed layers' old and new places, clamped to the
  // screen, is composed again and left in RR; true then, false (RR untouched) otherwise.
  bool tEvent();
  // The same step at `now` (App::Time microseconds).
  bool tEvent(double now);
  // When tEvent next moves a layer (App::Time microseconds); infinity when every layer is still.
  double NextLayerStep() const;
  // Places the click-wait cursor for the body window's page, in the window's fixed corner
  // (Cur.Place 1, or a page longer than the window, whose corner MesCalcPos kept free) or
  // after the page's last character, then saves the picture under it.
  // Nothing for a cursor without frames.
  void CurSetPos(const platform::Picture& picture);
  // Frame n of the click-wait cursor (-1 its background) drawn onto the target at its place,
  // as ObjCursor::Draw draws it; the next composition into the target then needs to draw
  // again only that place besides the layers' changes (ScreenMgrCompose.cpp).
  void CurDrawOver(int32_t frame, platform::Picture& target);

  // The part of the layer within the rectangle drawn onto the target, its text with g (a
  // painter on the target), when the layer is drawn at all (ObjLayer::IsDraw), as RefLay
  // draws each layer.
  static void DrawLayerWithin(ObjLayer& layer, platform::Picture& target,
                              platform::TextPainter& g, int32_t x, int32_t y, int32_t w,
                              int32_t h);
  // The font and weight the layers' texts are drawn with: the message font's.
  static void UseLayerFont(platform::TextPainter& g);
  // A range of layers: mode 1 clears (ObjLayer::mClear), 2 empties (mNil), 3 hides, 4 shows;
  // after hiding or showing layer 0 is visible again; other modes do nothing. `from` is
  // clamped to 0..255, a `to` outside 0..255 means 255, and a range that does not rise
  // treats `from` alone.
  void LsMain(int32_t mode, int32_t from, int32_t to);
  // Lip sync on or off for one layer's animation, or for layers 1 to 255 when layer is -1.
  void LsLipSync(int32_t layer, bool on);
  // Flattens the composed layers into one: the whole screen is composed, the layer (for 0,
  // every layer) is cleared, and the picture becomes its shown frame, without mask, keeping
  // the layers it was composed of (CombinedLayers) so that a save brings it back. A picture
  // that cannot be made is not reported: the layer then stays cleared.
  void mCopyFromBG(int32_t layer);
  // The background picture at least as large as the screen: itself when it is, else a black
  // screen-size picture with it at the top left; null when that cannot be made.
  platform::Picture OffBGLayer(const platform::Picture& picture) const;

  // ---- the compositor's sections of a save (ScreenMgrSave.cpp) ----
  // Each encoder gives its whole section, 16-bit total length first (only its low 16 bits:
  // the save engine refuses a section that does not fit its length). Each decoder takes the
  // section as stored and answers "" or the error text. A section cut short, a record length
  // that runs past it or a record that does not unwrap is "整合性のないセーブファイルです",
  // found before anything is changed; a section that is its length alone (a save made
  // before the screen was saved) restores nothing.

  // The layer section: ActLay, each layer's position, style and layer records, then the
  // menu buttons' visibility.
  std::string SaveEncode(std::string& section) const;
  // Clears and restores every layer, its pictures loaded again from their sources; ActLay is
  // kept within 0..255. A section naming a picture that cannot be made is refused as damaged
  // before anything changes (ReadyLayers).
  std::string SaveDecode(std::string_view section);
  // The message section: each window's record and style, then the cursor record.
  std::string SaveEncodeMes(std::string& section) const;
  // Restores both windows hidden with empty pages in their saved styles, rebuilds their
  // frames, the body window's icon and the cursor's frames. A section naming a picture that
  // cannot be made is refused as damaged before anything changes (ReadyMessages).
  std::string SaveDecodeMes(std::string_view section);
  // Whether a w by h box in `layer` keeps the boxes a save holds, all layers together, within
  // ObjLayer::kSavedBoxesFactor times the bound of one (the background's frame is no box).
  bool BoxFitsBeside(const ObjLayer& layer, int64_t w, int64_t h) const;
  // Whether the decoders would take the sections as undamaged; nothing is changed.
  static bool SavedLayersAreWhole(std::string_view section);
  static bool SavedMessagesAreWhole(std::string_view section);
  // The same checks, which also make every picture the section names as its decoder would
  // (the layers' frames; the windows' frames, the body window's face icon and the cursor's
  // frames), before a load lets go of the scene: false when one cannot be opened or made, a
  // file the game no longer has among them. What was made is held for the decoder of the
  // same bytes, which then reads no file again; nothing on screen changes.
  bool ReadyLayers(std::string_view section);
  bool ReadyMessages(std::string_view section);
  // Lets go of what the checks made for a load that was refused.
  void DropReady() { ready_ = {}; }

 private:
  // Clears to black the part of the rectangle of GWLays that layer 0 does not cover opaquely.
  void ClearUncovered(int32_t x, int32_t y, int32_t w, int32_t h);
  // What ReadyLayers and ReadyMessages made, for the decoders.
  LoadPictures ready_;
  // The lines of one choice look alike: a line takes the cells of the last one made (kept
  // here with what they were made from) rather than making and cutting a sheet of its own.
  std::shared_ptr<ObjSelButton> selLineMade_;
  std::string selLineLook_;
  // What a line's sheet of w x h cells is made from: the size and the selection look.
  std::string SelLineLook(int32_t w, int32_t h) const;
  // The cursor's place in the body window's bottom corner, relative to the window, at the
  // size of its frames.
  RECT CursorCorner() const;
  // A line's sheet of w x h cells from the selection look; kept in SelRect, a copy returned.
  platform::Picture OffSelLine(int32_t w, int32_t h);
  // The revealed body text and the speaker's name, in its own window or in the body window,
  // into a picture of the part of the screen whose top left is at (dx, dy). Without `only`
  // every character is drawn and where it drew is noted in composed_.Ink; with it (the part of
  // the screen, the look unchanged since) only the characters that drew into that part then.
  void DrawMessageText(platform::Picture& target, int32_t dx = 0, int32_t dy = 0,
                       const RECT* only = nullptr);
  // RefMes's two halves: the frames and the icon into a picture of the part of the screen
  // whose top left is at (dx, dy), and RR widened over the windows.
  void DrawWindows(platform::Picture& picture, int32_t dx, int32_t dy);
  void WidenOverWindows();
  // What the composition would draw over the layers now (ScreenMgrCompose.cpp).
  ComposedScreen::Look LookNow(bool withText) const;
  // Whether only the areas of the screen can be composed (they are not the whole screen), the
  // drawings placed from an area's corner without a position outside the range where the
  // shift changes nothing.
  bool CanComposePart(const std::vector<RECT>& areas, const ComposedScreen::Look& look) const;
  // The composition limited to the areas, each drawn in a picture of its own and put in place.
  void ComposePart(platform::Picture& target, bool withText, const std::vector<RECT>& areas);
  // What the last composition left in its target, so that the next one redraws only the
  // area whose layers changed.
  ComposedScreen composed_;
  // Draws the layers' texts into GWLays; keeps its fonts from one composition to the next.
  platform::TextPainter gLays{GWLays};
};
