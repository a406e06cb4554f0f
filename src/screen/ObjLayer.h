#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/RECT.h"
#include "platform/Color.h"
#include "platform/Picture.h"
#include "platform/TextPainter.h"
#include "screen/CSStext.h"
#include "screen/ImageSequence.h"
#include "screen/LayerFramePool.h"
#include "screen/LpAnimation.h"
#include "screen/LpIcon.h"
#include "screen/LpScroll.h"
#include "screen/StrctPosition.h"
#include "screen/TextSequence.h"

// One of the 256 image layers: its frames, position, text, animation and scroll. The
// background layer (layer 0) is at least the screen's size: emptying it leaves one
// black frame of the screen's size, and a smaller picture loaded into it is padded with black.
class ObjLayer {
 public:
  ObjLayer();

  // The most pixels a box may have: 4096 x 4096, twice a 3840 x 2160 screen, 64 MB a
  // picture, or the game's own screen when that is larger, so that a curtain over the whole
  // screen can always be made. A box is made at whatever size a scenario or a save asks for,
  // so past this a box is one that cannot be made, and a typo or a forged save costs no
  // gigabytes. The other pictures a scenario or a save sizes (a drawn message-window frame,
  // the built-in cursor's sheet) are held to the same bound.
  static constexpr int64_t kBoxPixelsMax = int64_t(4096) * 4096;
  // That bound for the running screen (Globals::SCR's size).
  static int64_t BoxPixels();
  // The boxes one save makes, all layers together, have at most this many times BoxPixels:
  // four boxes of the largest size, or some thirty of a full-HD screen. A forged save of
  // many boxes, each within the bound, would otherwise cost gigabytes.
  static constexpr int64_t kSavedBoxesFactor = 4;
  // Whether a w by h picture lies within it; a side below 1 makes no picture anyway.
  static bool BoxFits(int64_t w, int64_t h) { return w * h <= BoxPixels(); }
  // Whether a save keeps the shape of a w by h box: each side within 0..65535. A box with a
  // longer side is not made, as one past BoxFits is not, so that a load makes every box the
  // game showed (ObjLayerSave.cpp).
  static bool BoxSidesKept(int64_t w, int64_t h);
  // A place (the left or top edge) as the position record keeps it, within -32768..32767.
  // The position commands and the scroll's moves set it through this, so that a load puts
  // the layer where it was played.
  static int32_t KeptPlace(int64_t v);

  bool BGLay = false;  // the background layer, layer 0: always drawn
  LpAnimation An;
  LpScroll Ar;
  bool pVis = true;
  ImageSequence Img;
  StrctPosition Pos;
  CSStext CSS;
  TextSequence tSeq;
  double Scale = 1.0;  // kept and saved; drawing does not apply it
  LpIcon Ico;          // a slot that layers never fill
  bool tStay = false;  // the text stays when the layer is emptied
  bool pTrs = true;    // mask mode: pictures are split into image and grey mask

  // The full reset: position, visible, opaque, mask mode unless background, the default text
  // style (Globals::SCR's), then emptied.
  void mClear();
  // Empties the layer: no frames (the background layer one black screen-size frame), the
  // text cleared unless it stays, text stay off, scale 1, animation and scroll new and idle.
  void mNil();
  // Loads the named picture as a new last frame and shows frame 0. Mode 0 first empties the
  // layer (the background layer only loses its frames); any other mode keeps the frames. The
  // empty name only empties the layer. "" or the error text; a failure leaves the layer as
  // far as it got (emptied, with mode 0). A picture that this layer or another already
  // holds as a frame loaded the same way (the background's and another layer's frames only
  // as FindFileFrame allows), by this name or any other for the same file
  // (FileMgr::ResourceIdentity), is not read again: the new frame shares that frame's pixels
  // and its composite, whatever either's opacity.
  std::string mLoad(int32_t mode, std::string_view name);
  // The source text ("m:" or "n:" and the name) that loading the named file into the layer,
  // as it stands, gives its frame.
  std::string FileSource(std::string_view name) const;
  // What mode 0 of mLoad does before the picture is read: the background layer drops its
  // frames, any other layer is emptied (mNil).
  void mLoadStart();
  // mLoad of a frame that is already made, as loading the named file into this layer would
  // make it: it shares the frame's pictures and composite and takes the name's own source
  // text.
  void mLoadMade(int32_t mode, std::string_view name, const PictureEx& frame);
  // mLoad of a flattened frame: the picture composed again from the layers it kept
  // (CombinedLayers), with the pool's frames. "" or the error text.
  std::string mLoadCombined(int32_t mode, std::string_view kept, const LayerFramePool& pool);
  // One black w by h frame in place of all others (the background layer's is the screen's
  // size), masked with the grey of the opacity in mask mode. Nothing is reported: a rectangle
  // that cannot be made, or one past the bound of BoxFits or BoxSidesKept, leaves no frames.
  void mNewRect(int32_t w, int32_t h);
  // Frame 0 becomes a plain picture of the colour; nothing without frames.
  void mFill(platform::Color colour);
  // The opacity, clamped to 0..255, folded in as the frames are drawn: no picture is made.
  void mOpac(int32_t v);
  // Clears the text unless it stays.
  void mCLS();
  // The present place becomes the scroll's start.
  void mScrollInit();
  // One tick at `now` (App::Time microseconds): the scroll moves the layer (as far as KeptPlace
  // keeps it) and the animation changes its frame when their steps are due. Nothing while hidden or fully transparent.
  // True when the place or the frame changed.
  bool tEvent(double now);
  // When tEvent next has a step to make (App::Time); infinity while hidden, fully transparent
  // or still.
  double NextStepDue() const;
  // Whether the layer is drawn: when visible and not fully transparent, and showing a frame
  // (the background layer also without one, for its text).
  bool IsDraw() const;
  // The part of the screen that drawing the layer covers with opaque pixels of its shown frame:
  // its place at the size of frame 0 and of the shown frame alike, when the frame is drawn
  // plainly (no mask, no opacity); empty otherwise.
  RECT Covered() const;
  // The w by h block at (sx, sy) of the shown frame onto the target at (x, y), through its mask
  // and the opacity in mask mode, when the frame has a composite or the layer an opacity, else
  // as a plain copy; then the layer's text with g, a painter on the target.
  void Draw(platform::Picture& target, platform::TextPainter& g, int32_t x, int32_t y, int32_t w,
            int32_t h, int32_t sx, int32_t sy);
  // Lays the text out in a box of frame 0's size and draws it at the layer's place with g.
  void RefTxt(platform::TextPainter& g);

  // ---- the layer's records in a save (ObjLayerSave.cpp) ----

  // The position record: visibility, alignment, place, scale, mask mode and opacity, a save
  // container of 16 payload bytes.
  std::string SaveEncSp() const;
  // The layer record: animation and scroll state with the frame on show and the time since
  // each last stepped (LayerMotion), the frames' sources and the text, a save container.
  // tStay and the pictures themselves are not kept.
  std::string SaveEncode() const;
  // Each answers "" or an error text. A container that does not unwrap, or whose lengths and
  // offsets do not fit inside it, is "整合性のないセーブファイルです" and changes nothing.
  std::string SaveDecSp(std::string_view record);
  // Rebuilds the frames from their sources (pictures through the resource manager, so a
  // name never reaches outside the game's data), then the text, the animation, the scroll;
  // a picture that cannot be opened gives its error text.
  std::string SaveDecode(std::string_view record);
  // The same, taking a frame from the pool wherever it holds the one a file would give.
  std::string SaveDecode(std::string_view record, const LayerFramePool& pool);
  // The layer cleared, then its three records decoded in save order (position, style, layer
  // with the pool's frames): "" or the first error text.
  std::string SaveDecodeRecords(std::string_view position, std::string_view style,
                                std::string_view record, const LayerFramePool& pool);
  // Whether every picture the stored records (position and layer) name can be made as
  // SaveDecode makes it on the background (`background`) or another layer: each is made
  // into the pool, unless the pool holds it already, so that SaveDecode with that pool reads
  // no file. False for a record whose container, frame list or position cannot be read (the
  // rest is SavedRecordIsWhole's) or a picture that cannot be opened or made; nothing on
  // screen changes.
  static bool SavedFramesMade(std::string_view position, std::string_view record,
                              bool background, LayerFramePool& pool);
  // The pixels of the boxes a stored layer record would make; 0 for none or a damaged record.
  static int64_t SavedBoxPixels(std::string_view record);
  // The pixels of the box a save of the layer keeps, as SavedBoxPixels reads them back.
  int64_t BoxPixelsKept() const;
  // Whether a stored record would decode: its container unwraps and its fields fit, the
  // layer record's motion within what its own frames and animation reach (on the background,
  // which allows the most).
  static bool SavedSpIsWhole(std::string_view record);
  static bool SavedRecordIsWhole(std::string_view record);
  // The same for a record of the background (`background`) or another layer whose flattened
  // frame (CombinedLayers) may lie at most `depthMax` levels deep; 0 for a layer that holds
  // none, as only the background layer does.
  static bool SavedRecordIsWhole(std::string_view record, int32_t depthMax, bool background);
  // The development window's description: the position's lines, the mask mode, visibility
  // and opacity.
  std::string Profile() const;

 private:
  // Whether the shown frame is drawn through its mask and the opacity rather than copied.
  bool DrawnThroughMask() const;
  // A frame on the screen (this layer first, then the others) loaded as the source text says
  // from `file`, as ImageSequence::FileFrame finds it. A frame of the background, whose
  // pictures are padded to the screen, and one of another layer serve each other only where
  // ServesEitherRole says so.
  const PictureEx* FindFileFrame(std::string_view source, std::string_view file) const;
  // Whether a frame of the background (or of another layer) is the very frame loading its
  // file into another layer (or into the background) would make: a whole picture, without
  // mask, that covers the screen and cannot have been padded.
  static bool ServesEitherRole(const PictureEx& frame, bool onBackground);
};
