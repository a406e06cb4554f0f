#include "screen/ObjLayer.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "lib/KernelLib.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/OffScreenLib.h"
#include "screen/PictureLib.h"
#include "screen/ScreenMgr.h"
#include "screen/TextDraw.h"
#include "screen/TextLayout.h"
#include "screen/TextRenderingLib.h"

namespace {

int32_t ScreenWidth() { return Globals::SCR ? Globals::SCR->Width : 0; }
int32_t ScreenHeight() { return Globals::SCR ? Globals::SCR->Height : 0; }

std::string_view HangSet() {
  return Globals::RAM ? std::string_view(Globals::RAM->TEXT->Wrap) : PrText::kDefaultWrap;
}

}  // namespace

// The text's font is the one the compositor's painter carries when the text is drawn.
ObjLayer::ObjLayer() {
  TextRenderingLib::CSSInitialize(CSS);
  tSeq = TextRenderingLib::TSeqNew(CSS, "");
}

int64_t ObjLayer::BoxPixels() {
  return std::max(kBoxPixelsMax, int64_t(ScreenWidth()) * ScreenHeight());
}

void ObjLayer::mClear() {
  Pos.Reset();
  pVis = true;
  Img.Opa = 0;
  pTrs = !BGLay;
  if (Globals::SCR) CSS = TextRenderingLib::CSSNewCopyFrom(Globals::SCR->CSS);
  mNil();
}

void ObjLayer::mNil() {
  Img.Clear();
  if (BGLay) mNewRect(ScreenWidth(), ScreenHeight());
  mCLS();
  tStay = false;
  Scale = 1.0;
  An = LpAnimation();
  Ar = LpScroll();
}

std::string ObjLayer::mLoad(int32_t mode, std::string_view name) {
  if (name.empty()) {
    mNil();
    return "";
  }
  if (mode == 0) mLoadStart();
  // A picture that the screen already shows, by whatever name, in this layer or another, is
  // decoded and converted once: the frames share it.
  const std::string file = PictureLib::ResourceIdentity(name);
  if (const PictureEx* same = FindFileFrame(FileSource(name), file)) {
    mLoadMade(1, name, *same);
    return "";
  }
  platform::Picture picture = PictureLib::OpenPct(name);
  if (picture.IsNull()) return PictureLib::ErrOpenPct(name);
  if (BGLay && Globals::SCR) {
    picture = Globals::SCR->OffBGLayer(picture);
    if (picture.IsNull()) return "画像メモリ確保失敗(Layer.Load:" + std::string(name) + ")";
  }
  const std::string error = Img.AddImg(picture, name, pTrs);
  if (!error.empty()) return error;
  Img.Pct.back().fFile = file;
  Img.Idx = 0;
  return "";
}

const PictureEx* ObjLayer::FindFileFrame(std::string_view source, std::string_view file) const {
  if (const PictureEx* own = Img.FileFrame(source, file)) return own;
  if (!Globals::SCR) return nullptr;
  for (const ObjLayer& other : Globals::SCR->Lay) {
    const PictureEx* frame = other.Img.FileFrame(source, file);
    if (frame && (other.BGLay == BGLay || ServesEitherRole(*frame, other.BGLay))) return frame;
  }
  return nullptr;
}

// The background pads a picture smaller than the screen and takes a larger one as it is, so
// a whole picture that covers the screen is the same frame on the background and on any
// other layer. A background frame of just the screen's size may have been padded from a
// smaller picture, and serves only the background.
bool ObjLayer::ServesEitherRole(const PictureEx& frame, bool onBackground) {
  if (!Globals::SCR || !frame.fRaw.starts_with("n:")) return false;
  const int32_t w = frame.pRaw.Width(), h = frame.pRaw.Height();
  const int32_t screenW = Globals::SCR->Width, screenH = Globals::SCR->Height;
  if (w < screenW || h < screenH) return false;
  return !onBackground || w != screenW || h != screenH;
}

std::string ObjLayer::FileSource(std::string_view name) const {
  return (pTrs ? "m:" : "n:") + std::string(name);
}

void ObjLayer::mLoadStart() {
  if (BGLay) {
    Img.Clear();
  } else {
    mNil();
  }
}

void ObjLayer::mNewRect(int32_t w, int32_t h) {
  Img.Clear();
  if (BGLay) {
    Img.AddRect(ScreenWidth(), ScreenHeight(), false);
  } else if (BoxFits(w, h) && BoxSidesKept(w, h)) {
    Img.AddRect(w, h, pTrs);
  }
}

void ObjLayer::mFill(platform::Color colour) {
  if (Img.iMax() >= 0) Img.FillRect(colour, 0);
}

// The composites hold no opacity: it is folded in as the frame is drawn.
void ObjLayer::mOpac(int32_t v) { Img.Opa = KernelLib::LimInt(v, 0, 255); }

void ObjLayer::mCLS() {
  if (!tStay) TextRenderingLib::TSeqClear(tSeq);
}

void ObjLayer::mScrollInit() {
  Ar.Idx = 0;
  Ar.OrgLeft = Ar.LastX = Pos.Left;
  Ar.OrgTop = Ar.LastY = Pos.Top;
}

bool ObjLayer::tEvent(double now) {
  if (!pVis || Img.Opa == 255) return false;
  bool changed = false;
  if (Ar.IsExec(now)) {
    Pos.Left = KeptPlace(int64_t(Pos.Left) + Ar.ScrX);
    Pos.Top = KeptPlace(int64_t(Pos.Top) + Ar.ScrY);
    if (Ar.NextValue()) {
      Pos.Left = Ar.OrgLeft;
      Pos.Top = Ar.OrgTop;
    }
    changed = true;
  }
  // The animation's clock runs even for a single frame, which it never changes.
  if (An.IsExec(now) && Img.iMax() != 0) {
    if (An.Idx != An.CountLast) {
      Img.Idx = An.Idx;
      changed = true;
    }
    An.NextValue();
  }
  return changed;
}

double ObjLayer::NextStepDue() const {
  if (!pVis || Img.Opa == 255) return std::numeric_limits<double>::infinity();
  return std::min(Ar.NextDue(), An.NextDue());
}

// A hidden or fully transparent background is not drawn, as no other layer is: the black
// beneath it shows (ScreenMgr::RefLay).
bool ObjLayer::IsDraw() const {
  return pVis && Img.Opa < 255 && (BGLay || Img.GetPic() != nullptr);
}

bool ObjLayer::DrawnThroughMask() const {
  return pTrs || !Img.Current()->pAll.IsNull() || Img.Opa > 0;
}

RECT ObjLayer::Covered() const {
  RECT covered;
  const platform::Picture* shown = IsDraw() ? Img.GetPic() : nullptr;
  if (!shown || DrawnThroughMask()) return covered;
  covered.Set(Pos.Left, Pos.Top, std::min(Img.Width(), shown->Width()),
              std::min(Img.Height(), shown->Height()));
  return covered;
}

void ObjLayer::Draw(platform::Picture& target, platform::TextPainter& g, int32_t x, int32_t y,
                    int32_t w, int32_t h, int32_t sx, int32_t sy) {
  if (const platform::Picture* source = Img.GetPic()) {
    if (DrawnThroughMask()) {
      BraskPlugWrapper::BPDraw(target, *source, x, y, w, h, sx, sy, Img.Opa);
    } else {
      BraskPlugWrapper::BPPut(target, *source, x, y, w, h, sx, sy);
    }
  }
  RefTxt(g);
}

void ObjLayer::RefTxt(platform::TextPainter& g) {
  if (tSeq.Char.empty()) return;
  tSeq.DrawFont = g.TextFont;
  TextRenderingLib::TSeqCalcPos(tSeq, CSS, HangSet(), Img.Width(), Img.Height());
  for (StyledChar& c : tSeq.Char) TextRenderingLib::DrawStrTo(g, c, CSS.Dir, Pos.Left, Pos.Top);
}
