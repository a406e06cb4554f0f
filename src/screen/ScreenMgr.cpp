#include "screen/ScreenMgr.h"

#include <algorithm>
#include <utility>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "lib/KernelLib.h"
#include "platform/Color.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/CombinedLayers.h"
#include "screen/ControlMgr.h"
#include "screen/GraphicsObject.h"
#include "screen/PictureLib.h"
#include "screen/TextRenderingLib.h"

namespace {

constexpr int32_t kLastLayer = 255;

// One axis of a layer's rectangle clipped to the area being composed: where it is drawn, how
// far into the frame it starts and how much of it is drawn. Wide, so that no place a
// scenario gives overflows.
struct Span {
  int64_t at;
  int64_t from;
  int64_t size;
};

Span Clip(int64_t at, int64_t size, int64_t areaAt, int64_t areaSize) {
  Span s{at, 0, size};
  if (s.at < areaAt) {
    s.from = areaAt - s.at;
    s.size -= s.from;
    s.at = areaAt;
  }
  s.size = std::min(s.size, areaAt + areaSize - s.at);
  return s;
}

}  // namespace

ScreenMgr::ScreenMgr() {
  TextRenderingLib::CSSInitialize(CSS);
  Lay[0].BGLay = true;
  Lay[0].pTrs = false;
}

bool ScreenMgr::SizeFits(int32_t width, int32_t height) {
  return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
         int64_t(width) * height <= kMaxPixels;
}

std::string ScreenMgr::Init(int32_t width, int32_t height) {
  Width = width;
  Height = height;
  const platform::Color black = PictureLib::GrayCol(0);
  Globals::MGW = SizeFits(width, height) ? BraskPlugWrapper::BPNew(width, height, black)
                                         : platform::Picture();
  if (Globals::MGW.IsNull()) return "画像メモリ確保失敗(ScreenManager.Init:GWorld)";
  GWLays = BraskPlugWrapper::BPNew(width, height, black);
  if (GWLays.IsNull()) return "画像メモリ確保失敗(ScreenManager.Init:LayerGWorld)";
  GWDraw = BraskPlugWrapper::BPNew(width, height, black);
  if (GWDraw.IsNull()) return "画像メモリ確保失敗(ScreenManager.Init:LayerGWorldTemp)";
  GWBack = {};
  composed_.Forget();
  // The background's pictures that a load's check made are padded to the screen they were
  // made for: a load that gives the screen another size makes them again for it.
  ready_.layers = {};
  for (ObjLayer& layer : Lay) layer.mClear();
  // A new screen starts with both windows hidden at its corner, whatever a scenario did to
  // them before: only emptying them would show a window placed earlier at its old place.
  for (ObjTxtLayer& window : LT) window.mClear();
  RefLay(0, 0, Globals::MGW.Width(), Globals::MGW.Height());
  BraskPlugWrapper::BPPut(Globals::MGW, GWLays, 0, 0);
  // The menu buttons the scenario showed are no layer nor window: they stay shown at their
  // places on the new screen, their backgrounds saved from it. One the screen no longer holds
  // whole shows, and answers the pointer, on its part within the screen only.
  if (Globals::CTL) Globals::CTL->Refresh(Globals::MGW, &Globals::MGW);
  return "";
}

// Made when the back log first shows it: most plays never open the back log, and at a large
// screen size the overlay and its mask hold more than a screen's worth of memory.
const platform::Picture& ScreenMgr::BackLogOverlay() {
  if (GWBack.Width() != Width || GWBack.Height() != Height) {
    GWBack = GraphicsObject::OffBackLog(Width, Height);
  }
  return GWBack;
}

void ScreenMgr::UseLayerFont(platform::TextPainter& g) {
  if (!Globals::RAM) return;
  g.TextFont = Globals::RAM->TEXT->GetFont();
  g.Bold = Globals::RAM->TEXT->FontBold;
}

void ScreenMgr::DrawLayerWithin(ObjLayer& layer, platform::Picture& target,
                                platform::TextPainter& g, int32_t x, int32_t y, int32_t w,
                                int32_t h) {
  if (!layer.IsDraw()) return;
  const Span sx = Clip(layer.Pos.Left, layer.Img.Width(), x, w);
  const Span sy = Clip(layer.Pos.Top, layer.Img.Height(), y, h);
  if (sx.size < 1 || sy.size < 1) return;
  layer.Draw(target, g, int32_t(sx.at), int32_t(sy.at), int32_t(sx.size), int32_t(sy.size),
             int32_t(sx.from), int32_t(sy.from));
}

// Beneath the background the screen is black. Only the part of the area that the background
// leaves uncovered is cleared, so that a background over the whole area costs nothing more.
void ScreenMgr::ClearUncovered(int32_t x, int32_t y, int32_t w, int32_t h) {
  const RECT covered = Lay[0].Covered();
  const Span cx = Clip(covered.Left, covered.Width, x, w);
  const Span cy = Clip(covered.Top, covered.Height, y, h);
  const platform::Color black = PictureLib::GrayCol(0);
  if (cx.size < 1 || cy.size < 1) {
    GWLays.FillRect(x, y, w, h, black);
    return;
  }
  const int64_t right = cx.at + cx.size, bottom = cy.at + cy.size;
  const auto fill = [this, black](int64_t left, int64_t top, int64_t width, int64_t height) {
    if (width > 0 && height > 0) {
      GWLays.FillRect(int32_t(left), int32_t(top), int32_t(width), int32_t(height), black);
    }
  };
  fill(x, y, w, cy.at - y);
  fill(x, bottom, w, int64_t(y) + h - bottom);
  fill(x, cy.at, cx.at - x, cy.size);
  fill(right, cy.at, int64_t(x) + w - right, cy.size);
}

void ScreenMgr::RefLay(int32_t x, int32_t y, int32_t w, int32_t h) {
  UseLayerFont(gLays);
  composed_.LayersChanging(GWLays);
  ClearUncovered(x, y, w, h);
  for (ObjLayer& layer : Lay) DrawLayerWithin(layer, GWLays, gLays, x, y, w, h);
  composed_.LayersChanged(GWLays, x, y, w, h);
  RR.Set(x, y, w, h);
}

void ScreenMgr::LsMain(int32_t mode, int32_t from, int32_t to) {
  if (to < 0 || to > kLastLayer) to = kLastLayer;
  from = KernelLib::LimInt(from, 0, kLastLayer);
  const int32_t last = from < to ? to : from;
  for (int32_t n = from; n <= last; ++n) {
    ObjLayer& layer = Lay[size_t(n)];
    switch (mode) {
      case 1: layer.mClear(); break;
      case 2: layer.mNil(); break;
      case 3: layer.pVis = false; break;
      case 4: layer.pVis = true; break;
      default: return;
    }
  }
  if (mode == 3 || mode == 4) Lay[0].pVis = true;
}

void ScreenMgr::LsLipSync(int32_t layer, bool on) {
  if (layer == -1) {
    for (int32_t n = 1; n <= kLastLayer; ++n) Lay[size_t(n)].An.StartLipSync(on);
  } else if (layer >= 0 && layer <= kLastLayer) {
    Lay[size_t(layer)].An.StartLipSync(on);
  }
}

void ScreenMgr::mCopyFromBG(int32_t layer) {
  layer = KernelLib::LimInt(layer, 0, kLastLayer);
  RefLay(0, 0, Globals::MGW.Width(), Globals::MGW.Height());
  const platform::Picture snapshot = BraskPlugWrapper::BPConv(GWLays);
  // What the picture was composed of, before the layers are cleared: a save composes it again.
  std::string kept = CombinedLayers::Of(Lay);
  ObjLayer& target = Lay[size_t(layer)];
  if (layer == 0) {
    LsMain(1, 0, -1);
  } else {
    target.mClear();
    target.pTrs = false;
  }
  CombinedLayers::AddFrame(target.Img, snapshot, std::move(kept));
}

platform::Picture ScreenMgr::OffBGLayer(const platform::Picture& picture) const {
  if (picture.Width() >= Width && picture.Height() >= Height) return picture;
  platform::Picture padded = BraskPlugWrapper::BPNew(Width, Height, PictureLib::GrayCol(0));
  BraskPlugWrapper::BPDraw(padded, picture, 0, 0);
  return padded;
}
