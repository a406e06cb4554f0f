#include <algorithm>
#include <vector>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/PrText.h"
#include "lib/Int32.h"
#include "platform/TextPainter.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/ScreenMgr.h"
#include "screen/TextDraw.h"
#include "screen/TextLayout.h"
#include "screen/TextRenderingLib.h"

namespace {

void LayOut(TextSequence& seq, const CSStext& style, const PrText& text, const ObjTxtLayer& box) {
  if (TextRenderingLib::TSeqGetLen(&seq) < 0) return;
  TextRenderingLib::TSeqCalcPos(seq, style, text.Wrap, box.Width(), box.Height());
}

// RR becomes the smallest rectangle holding itself and (left, top, w, h).
void Widen(RECT& rr, int32_t left, int32_t top, int32_t w, int32_t h) {
  const int64_t l = std::min<int64_t>(rr.Left, left);
  const int64_t t = std::min<int64_t>(rr.Top, top);
  const int64_t r = std::max(int64_t(rr.Left) + rr.Width, int64_t(left) + w);
  const int64_t b = std::max(int64_t(rr.Top) + rr.Height, int64_t(top) + h);
  rr.Set(int32_t(l), int32_t(t), int32_t(r - l), int32_t(b - t));
}

// The window's frame into a picture of the part of the screen whose top left is at (dx, dy).
void DrawFrame(platform::Picture& picture, const ObjTxtLayer& w, int32_t dx, int32_t dy) {
  if (!w.Frame.pAll.IsNull()) {
    BraskPlugWrapper::BPDraw(picture, w.Frame.pAll, w.Left - dx, w.Top - dy);
  }
}

}  // namespace

void ScreenMgr::MesCalcPos() {
  if (!Globals::RAM) return;
  const PrText& text = *Globals::RAM->TEXT;
  ObjTxtLayer& body = LT[0];
  ObjTxtLayer& name = LT[1];
  // Lines stand on the ascent of the font they are drawn in: the message font as it stands
  // now, which the preferences and the preference file change after a page was begun.
  body.Seq.DrawFont = name.Seq.DrawFont = text.GetFont();
  body.Seq.IndentX0 = body.Seq.IndentX = body.Seq.IndentY = 0;
  if (name.Ena) {
    const int32_t cell = Int32::Add(body.CSS.fSize, body.CSS.fSpacing);
    if (!name.IsNil()) {
      if (text.Indent) body.Seq.IndentX = cell;
      LayOut(name.Seq, name.CSS, text, name);
    } else {
      const int64_t chars = int64_t(name.Seq.Char.size());
      if (text.HeadMode == 1) {
        name.Seq.IndentX0 = cell;
        body.Seq.IndentY = body.CSS.lHeight;
        if (text.Indent) body.Seq.IndentX = cell;
      } else {
        body.Seq.IndentX0 = Int32::Wrap(int64_t(cell) * chars);
        if (text.Indent) body.Seq.IndentX = Int32::Wrap(int64_t(cell) * (chars + 1));
      }
      LayOut(name.Seq, body.CSS, text, body);
    }
  }
  LayOut(body.Seq, body.CSS, text, body);
  // A page longer than its window keeps the cursor's corner free of text; see CurSetPos.
  body.CursorRoom = RECT();
  const bool nameInBody = name.Ena && name.IsNil();
  if (!Cur.IsNil() && body.Overflows(nameInBody ? &name.Seq : nullptr)) {
    body.CursorRoom = CursorCorner();
  }
}

void ScreenMgr::RefMes(platform::Picture& picture) {
  DrawWindows(picture, 0, 0);
  WidenOverWindows();
}

void ScreenMgr::DrawWindows(platform::Picture& picture, int32_t dx, int32_t dy) {
  const ObjTxtLayer& body = LT[0];
  const ObjTxtLayer& name = LT[1];
  if (!body.Vis) return;
  DrawFrame(picture, body, dx, dy);
  body.Ico.Draw(picture, body.Left - dx, body.Top - dy);
  if (name.Vis && !name.IsNil()) DrawFrame(picture, name, dx, dy);
}

void ScreenMgr::WidenOverWindows() {
  const ObjTxtLayer& body = LT[0];
  const ObjTxtLayer& name = LT[1];
  if (!body.Vis) return;
  Widen(RR, body.Left, body.Top, body.Width(), body.Height());
  if (name.Vis && !name.IsNil()) Widen(RR, name.Left, name.Top, name.Width(), name.Height());
  RR.Left = std::max(RR.Left, 0);
  RR.Top = std::max(RR.Top, 0);
  RR.Width = std::min(RR.Width, GWLays.Width());
  RR.Height = std::min(RR.Height, GWLays.Height());
}

void ScreenMgr::DrawMessageText(platform::Picture& target, int32_t dx, int32_t dy,
                                const RECT* only) {
  ObjTxtLayer& body = LT[0];
  ObjTxtLayer& name = LT[1];
  platform::TextPainter g(target);
  if (Globals::RAM) {
    g.TextFont = Globals::RAM->TEXT->GetFont();
    g.Bold = Globals::RAM->TEXT->FontBold;
  }
  std::vector<RECT>& ink = composed_.Ink;
  if (!only) ink.clear();
  size_t n = 0;
  // Each character counts, shown or not, so that the ink of the k-th stays the k-th's.
  const auto draw = [&](StyledChar& c, int32_t dir, const ObjTxtLayer& box) {
    const size_t k = n++;
    if (!box.Shows(c)) {
      if (!only) ink.emplace_back();
      return;
    }
    const int32_t left = box.Left, top = box.Top;
    g.Clip = box.FrameClip(dx, dy);
    if (only) {
      if (k >= ink.size() || ink[k].Meets(*only)) {
        TextRenderingLib::DrawStrTo(g, c, dir, left - dx, top - dy);
      }
      return;
    }
    g.Ink = {};
    TextRenderingLib::DrawStrTo(g, c, dir, left - dx, top - dy);
    RECT& r = ink.emplace_back();
    if (!g.Ink.Empty()) {
      r.Set(g.Ink.Left + dx, g.Ink.Top + dy, g.Ink.Right - g.Ink.Left, g.Ink.Bottom - g.Ink.Top);
    }
  };
  if (body.VisTxt) {
    // The revealed part of the page: characters 0 to TxtPtr.
    const int32_t last = std::min(body.TxtPtr, TextRenderingLib::TSeqGetLen(&body.Seq));
    for (int32_t i = 0; i <= last; ++i) {
      draw(body.Seq.Char[size_t(i)], body.CSS.Dir, body);
    }
  }
  if (name.IsNil()) {
    // A name without a window of its own was laid out in the body window.
    for (StyledChar& c : name.Seq.Char) draw(c, name.CSS.Dir, body);
  } else if (name.Vis && name.VisTxt) {
    for (StyledChar& c : name.Seq.Char) draw(c, name.CSS.Dir, name);
  }
}
