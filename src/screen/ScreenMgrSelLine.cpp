#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "lib/Int32.h"
#include "lib/KernelLib.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/ButtonState.h"
#include "screen/ControlMgr.h"
#include "screen/ObjSelButton.h"
#include "screen/PictureLib.h"
#include "screen/ScreenMgr.h"
#include "screen/TextRenderingLib.h"

using platform::Picture;

namespace {

struct LineRect {
  int32_t x = 0;
  int32_t y = 0;
  int32_t w = 0;
  int32_t h = 0;
};

// Where a line starts and how long it is, along the text.
struct SelLineSpan {
  int64_t start = 0;
  int64_t length = 0;
};

// The line along the text of a frame at `edge`, `size` long, that pads its text by `before` and
// `after`: as long as the text box with two pixels to spare on either side, but never longer
// than the frame's inside.
SelLineSpan AlongText(int64_t edge, int64_t size, int64_t before, int64_t after) {
  SelLineSpan s{edge + before - 1, size - before - after + 4};
  if (s.length > size - 2) s = {edge + 1, size - 2};
  return s;
}

// Line n below the text of a horizontal window, one line height each.
LineRect Horizontal(const ObjTxtLayer& body, int64_t W, int64_t n) {
  const CSStext& css = body.CSS;
  const SelLineSpan s = AlongText(body.Left, W, css.pLeft, css.pRight);
  LineRect r;
  r.x = Int32::Wrap(s.start);
  r.w = Int32::Wrap(s.length);
  r.h = css.lHeight;
  r.y = Int32::Wrap(int64_t(body.Top) + css.pTop + body.Seq.PtrY + n * css.lHeight - 1);
  return r;
}

// Column n of a vertical window, from the right; a window that holds text keeps its last
// column for it.
LineRect Vertical(const ObjTxtLayer& body, int64_t W, int64_t H, int64_t n) {
  const CSStext& css = body.CSS;
  LineRect r;
  int64_t x = int64_t(body.Left) + W - css.pLeft - css.pRight - (n + 1) * css.lHeight - 1;
  if (!body.Seq.Char.empty()) x -= css.lHeight;
  const SelLineSpan s = AlongText(body.Top, H, css.pTop, css.pBottom);
  r.x = Int32::Wrap(x);
  r.y = Int32::Wrap(s.start);
  r.w = css.lHeight;
  r.h = Int32::Wrap(s.length);
  return r;
}

// The window's style with a pixel of padding, the line height shrunk half way to the font
// size and the text centred across the line.
CSStext LabelStyle(const CSStext& window) {
  CSStext style = TextRenderingLib::CSSNewCopyFrom(window);
  style.pLeft = style.pTop = style.pRight = style.pBottom = 1;
  style.lHeight = Int32::Wrap(int64_t(style.fSize) + (int64_t(window.lHeight) - style.fSize) / 2);
  style.AlignV = 0;
  return style;
}

// A line's cells of w by h make a sheet of two columns by one row a state.
bool LineSheetFits(int64_t w, int64_t h) {
  return ObjLayer::BoxFits(w * 2, h * ButtonState::kCount);
}

PrScreen SelectionLook() { return Globals::RAM ? *Globals::RAM->SCRN : PrScreen(); }

// One row a state: normal, hover, pressed, disabled.
std::array<platform::Color, ButtonState::kCount> LineFills(const PrScreen& look,
                                                           platform::Color shadow) {
  return {shadow, look.SelHighLight, look.SelHighLight, look.SelDisabled};
}

}  // namespace

std::string ScreenMgr::SelLineLook(int32_t w, int32_t h) const {
  const PrScreen look = SelectionLook();
  std::string recipe = std::to_string(w) + "x" + std::to_string(h);
  for (const platform::Color c : LineFills(look, LT[0].CSS.fShadow)) {
    recipe += ":" + KernelLib::CtoS(c);
  }
  for (const int32_t grey : look.SelOpacity) recipe += ":" + std::to_string(grey);
  return recipe;
}

Picture ScreenMgr::OffSelLine(int32_t w, int32_t h) {
  const PrScreen look = SelectionLook();
  SelRect = {};
  constexpr int32_t rows = ButtonState::kCount;
  // The line height is the scenario's or a save's: a sheet past the bound of boxes is one
  // that cannot be made.
  if (w < 1 || h < 1 || !LineSheetFits(w, h)) return {};
  SelRect = BraskPlugWrapper::BPNew(w * 2, h * rows, {255, 255, 255});
  if (SelRect.IsNull()) return {};
  const std::array<platform::Color, rows> fills = LineFills(look, LT[0].CSS.fShadow);
  for (int row = 0; row < rows; ++row) {
    SelRect.FillRect(0, row * h, w, h, fills[size_t(row)]);
    SelRect.FillRect(w, row * h, w, h, PictureLib::GrayCol(look.SelOpacity[size_t(row)]));
  }
  return BraskPlugWrapper::BPConv(SelRect);
}

void ScreenMgr::ForgetSelLines() {
  SelRect = {};
  selLineMade_.reset();
  selLineLook_.clear();
}

std::string ScreenMgr::mNewSelLine(ObjSelButton& item) {
  const ObjTxtLayer& body = LT[0];
  const ControlMgr* controls = Globals::CTL;
  const int64_t n = controls && !controls->SelB.empty() ? int64_t(controls->SelB.size()) - 1 : 0;
  const int64_t W = body.Frame.pRaw.Width();
  const int64_t H = body.Frame.pRaw.Height();
  const LineRect r = body.CSS.Dir == 1 ? Vertical(body, W, H, n) : Horizontal(body, W, n);
  const std::string look = SelLineLook(r.w, r.h);
  const bool alike = selLineMade_ && look == selLineLook_;
  if (!alike) {
    item.OffBG = OffSelLine(r.w, r.h);
    if (item.OffBG.IsNull()) {
      return "画像メモリ確保失敗(OffTx.SelLine:" + std::to_string(n) + ", " +
             std::to_string(r.w) + "x" + std::to_string(r.h) + ")";
    }
  }
  item.Pos.Left = r.x;
  item.Pos.Top = r.y;
  item.Pos.Align = 0;
  item.Pos.vAlign = 0;
  item.tCSS = LabelStyle(body.CSS);
  const std::string error = alike ? item.ConstructLike(*selLineMade_) : item.Construct();
  if (!error.empty()) return error;
  if (!alike) {
    selLineMade_ = std::make_shared<ObjSelButton>(item);
    selLineLook_ = look;
  }
  item.SetBG(Globals::MGW);
  return "";
}
