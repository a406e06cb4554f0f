#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/RECT.h"
#include "platform/Color.h"
#include "platform/TextPainter.h"
#include "screen/CSStext.h"
#include "screen/LpIcon.h"
#include "screen/PictureEx.h"
#include "screen/TextSequence.h"

// One message window: 0 the body window, 1 the name window.
class ObjTxtLayer {
 public:
  // The default style, and an empty page measured with the message font.
  ObjTxtLayer();

  platform::Color EzBGColor;      // fill of a drawn frame
  // The frame's source: "" none, a text with ":" a drawn frame of the width and height after
  // it ("f:640,480"), anything else a picture, image in the left half, grey mask in the right.
  std::string EzBGFile;
  platform::Color EzBGTrans;      // grey of a drawn frame's mask inside its border
  platform::Color EzBorderColor;
  int32_t EzBorderWidth = 0;      // below 1 no border
  CSStext CSS;
  int32_t Left = 0;
  int32_t Opacity = 0;    // kept in saves and shown in the description; drawing ignores it
  int32_t Top = 0;
  bool Vis = false;
  bool TxtStay = false;   // the page's text stays for the next message line
  TextSequence Seq;
  int32_t TxtPtr = 0;     // the last character revealed
  int32_t TxtAutoLen = 0; // characters that the auto mode's wait follows
  bool Ena = false;       // holds text of the current message
  bool VisTxt = false;    // the text is drawn
  LpIcon Ico;
  PictureEx Frame;        // the frame picture and its mask; empty when there is none
  // While the page is longer than the window: the corner of the window (relative to it) kept
  // free of text for the click-wait cursor, which stands there. Empty otherwise.
  RECT CursorRoom;
  std::string FrameMadeFrom;  // FrameRecipe() when mNew last made Frame; empty otherwise

  // Rebuilds the frame from EzBGFile; the window ends hidden with an empty page, and without
  // frame when the result is an error text. "" also for no frame or a drawn frame under 2 x 2.
  std::string mNew();
  // Everything mNew makes the frame from: the frame's source text, its colours and border.
  std::string FrameRecipe() const;
  // mNew with the frame already made from the recipe that the fields give now.
  void mNewMade(const PictureEx& frame);
  // Draws a w by h frame from the Ez fields: black outer ring, EzBorderWidth rings of the
  // border colour, a black inner ring, then the inside; the mask is opaque on the rings. A
  // frame past the bound of ObjLayer::BoxFits is one that cannot be made:
  // "画像メモリ確保失敗(MesRect.Instance:EzImage)" before anything is allocated.
  std::string EzCreate(int32_t w, int32_t h);
  // Whether the frame source text is a picture's name, no frame, or a drawn frame that
  // EzCreate can make within the bound.
  static bool FrameFits(std::string_view source);
  // A drawn frame's size from its source text's field after the ":", "W,H"; what is not a
  // number counts 0.
  static void DrawnSize(std::string_view source, int32_t& w, int32_t& h);
  // The frame's size; 0 without frame.
  int32_t Width() const { return Frame.pAll.Width(); }
  int32_t Height() const { return Frame.pAll.Height(); }
  // No frame: at most one pixel each way.
  bool IsNil() const { return Width() <= 1 && Height() <= 1; }
  // Empties the page: characters, pen and indents, reveal and auto length, Ena, VisTxt and
  // TxtStay. The running colour, shadow and size, the frame, Vis and the place stay.
  void mCLS();
  // Whether a character laid out in this window's box is drawn. A page longer than its
  // window is cut to the lines that fit: a character on a line beyond the window's end (below
  // it, or left of it in vertical text) or on the cursor's corner is not drawn, and what is
  // drawn is cut at the frame. A window without frame shows every character.
  bool Shows(const StyledChar& c) const;
  // Whether the character stands on a line beyond the window's end.
  bool Beyond(const StyledChar& c) const;
  // Whether some character of the laid-out page (or of `more`, laid out in the same box)
  // stands beyond the window's end.
  bool Overflows(const TextSequence* more = nullptr) const;
  // The index of the last character the player sees (-1 for an empty page): the page's last
  // one when the page fits its window; for a longer page the last one that Shows, as what
  // follows it stands beyond the window or on the cursor's corner.
  int32_t LastShown() const;
  // How many characters after TxtPtr are still to be revealed, up to LastShown: the steps of
  // the typing run and the length that the auto mode's wait follows. Never below 0, also when
  // a continued page was revealed past what it shows.
  int32_t ToReveal() const;
  // The window's frame, as the painter's clip, for a picture whose top left is at (dx, dy).
  platform::TextPainter::InkArea FrameClip(int32_t dx = 0, int32_t dy = 0) const;
  // Draws characters from..to (clamped to the page) at the window's place, while VisTxt;
  // only those the window shows, and nothing outside its frame.
  void TxtDraw(platform::TextPainter& g, int32_t from, int32_t to);
  // The reveal's drawing of characters from..to that it has not drawn yet: as TxtDraw, but
  // nothing when `from` lies past the page's last character. TxtDraw would clamp it onto the
  // last one and draw that again over itself, where its anti-aliased edges and shadow add up
  // darker than any redraw of the screen shows them.
  void TxtReveal(platform::TextPainter& g, int64_t from, int32_t to);
  // The whole page, while VisTxt.
  void RefTxt(platform::TextPainter& g);

  // ---- clearing, description and the save record (ObjTxtLayerSave.cpp) ----

  // mCLS, then hidden at (0, 0); the frame and the style stay.
  void mClear();
  // The development window's description: place, visibility and opacity.
  std::string Profile() const;
  // A border width and a place (the window's or its icon's offset) as the window record keeps
  // them: the width within 0..65535, a place within -32768..32767. The window commands set
  // them through these, so that a load shows the window where and as it was played.
  static int32_t KeptBorderWidth(int64_t v);
  static int32_t KeptPlace(int64_t v);
  // The window record: the drawn frame's colours and border, the place, the flags, the
  // opacity, the icon's offset and transparency, the frame's source text and the icon's
  // name, a save container. The page, its reveal state and the pictures are not kept.
  std::string SaveEnc() const;
  // "" or "整合性のないセーブファイルです" for a container that does not unwrap, whose
  // name lengths run past it, or whose drawn frame is past the bound (the program never makes
  // one); nothing changes then. Nothing is rebuilt here.
  std::string SaveDec(std::string_view record);
  // Whether a stored window record would decode.
  static bool SavedIsWhole(std::string_view record);

 private:
  std::string LoadFrame();
};
