/*
 * Holds one page of laid-out text with an optional frame, and decides which characters are drawn.
 * mNew empties the layer, fills the frame's raw image and mask through EzCreate or LoadFrame, and
 * has EPRefresh finish them into pAll, whose size is the window's size. Beyond and Shows measure
 * characters against that size and CursorRoom; LastShown and ToReveal build on them to tell how
 * far a reveal runs. The drawing methods all end in TxtDraw, which clips to the frame.
 */
#include "screen/ObjTxtLayer.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrText.h"
#include "lib/Int32.h"
#include "lib/StringLib.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/ObjLayer.h"
#include "screen/OffScreenLib.h"
#include "screen/PictureLib.h"
#include "screen/TextDraw.h"
#include "screen/TextRenderingLib.h"

using platform::Color;
using platform::Picture;

namespace {

constexpr Color kTxtLayerBlack{0, 0, 0};
constexpr const char* kEzImageError = "画像メモリ確保失敗(MesRect.Instance:EzImage)";

std::string MessageFont() {
  if (Globals::RAM) return Globals::RAM->TEXT->GetFont();
  return std::string(PrText::kDefaultFont);
}

// The one-pixel outline of the w by h rectangle at (x, y); nothing for an empty one.
void FrameRect(Picture& pic, int32_t x, int32_t y, int32_t w, int32_t h, Color colour) {
  if (w < 1 || h < 1) return;
  pic.FillRect(x, y, w, 1, colour);
  pic.FillRect(x, y + h - 1, w, 1, colour);
  pic.FillRect(x, y, 1, h, colour);
  pic.FillRect(x + w - 1, y, 1, h, colour);
}

}  // namespace

ObjTxtLayer::ObjTxtLayer() {
  TextRenderingLib::CSSInitialize(CSS);
  Seq = TextRenderingLib::TSeqNew(CSS, MessageFont());
}

void ObjTxtLayer::mCLS() {
  TextRenderingLib::TSeqClear(Seq);
  TxtPtr = 0;
  TxtAutoLen = 0;
  Ena = false;
  VisTxt = false;
  TxtStay = false;
  CursorRoom = RECT();
}

std::string ObjTxtLayer::mNew() {
  Frame.Clear();
  // Emptied before anything can fail and filled only once pAll exists, so a recipe found here
  // stands for a finished frame.
  FrameMadeFrom.clear();
  Vis = false;
  mCLS();
  if (EzBGFile.find(':') != std::string::npos) {
    int32_t w = 0, h = 0;
    DrawnSize(EzBGFile, w, h);
    const std::string error = EzCreate(w, h);
    if (!error.empty()) return error;
  } else if (EzBGFile.empty()) {
    return "";
  } else {
    const std::string error = LoadFrame();
    if (!error.empty()) return error;
  }
  Frame.fRaw = Frame.fAch = EzBGFile;
  if (Frame.pRaw.IsNull()) return "";  // a drawn frame under 2 x 2 is no frame
  OffScreenLib::EPRefresh(Frame);
  if (Frame.pAll.IsNull()) return "画像メモリ確保失敗(TextLayer.New.1)";
  FrameMadeFrom = FrameRecipe();
  return "";
}

std::string ObjTxtLayer::LoadFrame() {
  const Picture pic = PictureLib::OpenPct(EzBGFile);
  if (pic.IsNull()) return PictureLib::ErrOpenPct(EzBGFile);
  // Image and mask get equal halves; with an odd width the last column is dropped.
  const int w = pic.Width() / 2;
  const int h = pic.Height();
  Frame.pRaw = pic.Copy(0, 0, w, h);
  if (Frame.pRaw.IsNull()) return "画像メモリ確保失敗(TextLayer.Load.1:" + EzBGFile + ")";
  Frame.pAch = pic.Copy(w, 0, w, h);
  if (Frame.pAch.IsNull()) return "画像メモリ確保失敗(TextLayer.Load.2:" + EzBGFile + ")";
  return "";
}

void ObjTxtLayer::DrawnSize(std::string_view source, int32_t& w, int32_t& h) {
  // "f:640,480:x" is cut to "640,480" and gives 640 and 480. "f:640" has no comma, so its height
  // is 0 and no frame is drawn.
  std::string_view field = source.substr(source.find(':') + 1);
  field = field.substr(0, field.find(':'));
  const size_t comma = field.find(',');
  w = StringLib::ValInt(field.substr(0, comma));
  h = comma == std::string_view::npos ? 0 : StringLib::ValInt(field.substr(comma + 1));
}

bool ObjTxtLayer::FrameFits(std::string_view source) {
  if (source.find(':') == std::string_view::npos) return true;
  int32_t w = 0, h = 0;
  DrawnSize(source, w, h);
  // A size under 2 counts as fitting because EzCreate makes nothing for it and reports no error.
  return w < 2 || h < 2 || ObjLayer::BoxFits(w, h);
}

std::string ObjTxtLayer::EzCreate(int32_t w, int32_t h) {
  // Leaves pRaw null, which mNew takes as having no frame.
  if (w < 2 || h < 2) return "";
  // The size is the scenario's or a save's: one past the bound would take gigabytes.
  if (!ObjLayer::BoxFits(w, h)) return kEzImageError;
  // Both pictures start out filled, so whatever the steps below leave untouched stays black and
  // keeps the mask's grey 0: that is how the outer and inner black rings come about.
  Frame.pRaw = BraskPlugWrapper::BPNew(w, h, kTxtLayerBlack);
  Frame.pAch = BraskPlugWrapper::BPNew(w, h, PictureLib::GrayCol(0));
  if (Frame.pRaw.IsNull() || Frame.pAch.IsNull()) return kEzImageError;
  if (EzBorderWidth < 1) {
    Frame.pRaw.FillRect(0, 0, w, h, EzBGColor);
    Frame.pAch.FillRect(0, 0, w, h, EzBGTrans);
    return "";
  }
  // Rings past the middle of the frame are empty: a wide border stops there.
  const int32_t rings = std::min(EzBorderWidth, std::min(w, h) / 2);
  for (int32_t i = 1; i <= rings; ++i) FrameRect(Frame.pRaw, i, i, w - 2 * i, h - 2 * i, EzBorderColor);
  // The inside begins after the outer ring, the border and the inner ring. In a 100 by 80 frame
  // with border 3, rings lie at insets 1 to 3 and the inside starts at 5, 90 by 70. The sum is
  // 64-bit because the border width may be huge.
  const int64_t e = int64_t(EzBorderWidth) + 2;
  // A frame with no room left gets no inside: 10 pixels wide with border 3 fails, as 2 * 5 is not
  // below 10.
  if (2 * e < w && 2 * e < h) {
    const int32_t inside = int32_t(e);
    Frame.pRaw.FillRect(inside, inside, w - 2 * inside, h - 2 * inside, EzBGColor);
    Frame.pAch.FillRect(inside, inside, w - 2 * inside, h - 2 * inside, EzBGTrans);
  }
  return "";
}

namespace {

constexpr int32_t kVerticalText = 1;

// A character's cell in its box: its size along and across the line, ending at its drawing
// point's baseline (or, in vertical text, the bottom of its cell).
RECT Cell(const StyledChar& c) {
  RECT cell;
  cell.Set(c.DrawX, Int32::Sub(c.DrawY, c.TextSize), c.TextSize, c.TextSize);
  return cell;
}

}  // namespace

bool ObjTxtLayer::Beyond(const StyledChar& c) const {
  // Lines follow each other down the box, columns from its right edge leftward.
  return CSS.Dir == kVerticalText ? c.DrawX < 0 : c.DrawY > Height();
}

bool ObjTxtLayer::Shows(const StyledChar& c) const {
  return IsNil() || (!Beyond(c) && !Cell(c).Meets(CursorRoom));
}

bool ObjTxtLayer::Overflows(const TextSequence* more) const {
  if (IsNil()) return false;
  // A "\r" past the end does not by itself make the page overflow.
  const auto beyond = [this](const StyledChar& c) { return c.Text != "\r" && Beyond(c); };
  return std::any_of(Seq.Char.begin(), Seq.Char.end(), beyond) ||
         (more && std::any_of(more->Char.begin(), more->Char.end(), beyond));
}

int32_t ObjTxtLayer::LastShown() const {
  // TSeqGetLen gives the last index, not a count: -1 for an empty page.
  int32_t last = TextRenderingLib::TSeqGetLen(&Seq);
  // With no cursor corner and no overflow the last character needs no search; otherwise the loop
  // steps back to one that Shows, or to -1.
  if (CursorRoom.Width <= 0 && !Overflows()) return last;
  while (last >= 0 && !Shows(Seq.Char[size_t(last)])) --last;
  return last;
}

int32_t ObjTxtLayer::ToReveal() const {
  // Both ends count: LastShown 9 with TxtPtr 4 gives 6. An empty page gives -1 - 0 + 1 = 0, and a
  // pointer further on is clamped to 0.
  const int64_t left = int64_t(LastShown()) - TxtPtr + 1;
  return int32_t(std::clamp<int64_t>(left, 0, std::numeric_limits<int32_t>::max()));
}

platform::TextPainter::InkArea ObjTxtLayer::FrameClip(int32_t dx, int32_t dy) const {
  if (IsNil()) return {};
  // Moves the window into the picture's own coordinates: Left 200 on a picture at dx 150 gives 50.
  const int32_t left = Int32::Sub(Left, dx), top = Int32::Sub(Top, dy);
  return {left, top, Int32::Add(left, Width()), Int32::Add(top, Height())};
}

void ObjTxtLayer::TxtDraw(platform::TextPainter& g, int32_t from, int32_t to) {
  if (!VisTxt) return;
  const int32_t last = TextRenderingLib::TSeqGetLen(&Seq);
  if (last < 0) return;
  from = std::clamp(from, 0, last);
  // Limited only from above, so a negative `to` leaves the loop with nothing to draw.
  to = std::min(to, last);
  // The painter belongs to the caller, so its clip is put back after the loop.
  const platform::TextPainter::InkArea open = g.Clip;
  g.Clip = FrameClip();
  for (int32_t i = from; i <= to; ++i) {
    const StyledChar& c = Seq.Char[size_t(i)];
    if (Shows(c)) TextRenderingLib::DrawStrTo(g, Seq.Char[size_t(i)], CSS.Dir, Left, Top);
  }
  g.Clip = open;
}

void ObjTxtLayer::TxtReveal(platform::TextPainter& g, int64_t from, int32_t to) {
  // Compared in 64 bits, so the cast below never receives a value above the page's last index.
  if (from > TextRenderingLib::TSeqGetLen(&Seq)) return;
  TxtDraw(g, int32_t(from), to);
}

void ObjTxtLayer::RefTxt(platform::TextPainter& g) {
  TxtDraw(g, 0, TextRenderingLib::TSeqGetLen(&Seq));
}
