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
  if (const MadeFrame same = FindFileFrame(FileSource(name), file); same.frame) {
    mLoadMade(1, name, *same.frame, same.opacity);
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

ObjLayer::MadeFrame ObjLayer::FindFileFrame(std::string_view source,
                                             std::string_view file) const {
  if (const PictureEx* own = Img.FileFrame(source, file)) return {own, Img.Opa};
  MadeFrame found;
  if (!Globals::SCR) return found;
  for (const ObjLayer& other : Globals::SCR->Lay) {
    if (other.BGLay != BGLay) continue;
    const PictureEx* frame = other.Img.FileFrame(source, file);
    if (!frame) continue;
    if (other.Img.Opa == Img.Opa) return {frame, other.Img.Opa};
    if (!found.frame) found = {frame, other.Img.Opa};
  }
  return found;
}

void ObjLayer::Composite(PictureEx& frame) const {
  frame.pAll = {};
  const platform::Picture* made = Img.CompositeOf(frame);
  for (size_t n = 0; !made && Globals::SCR && n < Globals::SCR->Lay.size(); ++n) {
    const ImageSequence& other = Globals::SCR->Lay[n].Img;
    if (other.Opa == Img.Opa) made = other.CompositeOf(frame);
  }
  if (made) {
    frame.pAll = *made;
  } else {
    OffScreenLib::EPRefresh(frame, Img.Opa);
  }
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

void ObjLayer::mOpac(int32_t v) {
  v = KernelLib::LimInt(v, 0, 255);
  if (v == Img.Opa) return;
  Img.Opa = v;
  // The composites go first, so that a frame finds only those made for the new opacity.
  for (PictureEx& frame : Img.Pct) frame.pAll = {};
  for (PictureEx& frame : Img.Pct) {
    if (!frame.pRaw.IsNull()) Composite(frame);
  }
}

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

bool ObjLayer::IsDraw() const {
  return BGLay || (pVis && Img.Opa < 255 && Img.GetPic() != nullptr);
}

void ObjLayer::Draw(platform::Picture& target, platform::TextPainter& g, int32_t x, int32_t y,
                    int32_t w, int32_t h, int32_t sx, int32_t sy) {
  if (const platform::Picture* source = Img.GetPic()) {
    if (pTrs || !Img.Current()->pAll.IsNull()) {
      BraskPlugWrapper::BPDraw(target, *source, x, y, w, h, sx, sy);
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
