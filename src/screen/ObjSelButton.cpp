#include "screen/ObjSelButton.h"

#include <array>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "lib/FileLib.h"
#include "platform/TextPainter.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/ControlMgr.h"
#include "screen/PictureLib.h"
#include "screen/ScreenMgr.h"
#include "screen/TextDraw.h"
#include "screen/TextLayout.h"
#include "screen/TextRenderingLib.h"

using namespace BraskPlugWrapper;
using platform::Picture;

namespace {

const platform::Color kSelButtonWhite{255, 255, 255};
const platform::Color kDefaultDisabled{96, 96, 96};

// The sheet's rows, one a state from the top, in the order the cells are built, with the name
// their errors give.
struct Cell {
  PictureEx ObjSelButton::*face;
  ButtonState::Code row;
  const char* place;
};
constexpr std::array<Cell, ButtonState::kCount> kCells = {{
    {&ObjSelButton::qDisa, ButtonState::Disabled, "Button.Init.Disabled"},
    {&ObjSelButton::qPush, ButtonState::Pressed, "Button.Init.Push"},
    {&ObjSelButton::qOver, ButtonState::Hover, "Button.Init.Over"},
    {&ObjSelButton::qNorm, ButtonState::Normal, "Button.Init.Normal"},
}};

bool IsPureWhite(uint32_t argb) { return (argb & 0xFFFFFFu) == 0xFFFFFFu; }

}  // namespace

ObjSelButton::ObjSelButton() {
  if (Globals::SCR) {
    tCSS = TextRenderingLib::CSSNewCopyFrom(Globals::SCR->CSS);
  } else {
    TextRenderingLib::CSSInitialize(tCSS);
  }
}

std::string ObjSelButton::Load(int32_t, std::string_view file) {
  const Picture sheet = PictureLib::OpenPct(file);
  if (sheet.IsNull()) {
    return "画像メモリ確保失敗" + std::string(file) + "(Button.Load:" +
           std::to_string(FileLib::LastErrorCode) + ")";
  }
  // The masks are the sheet's right column: a transparent pixel of the file reads as white.
  OffBG = BPConv(sheet);
  return "";
}

std::string ObjSelButton::Construct() {
  const Picture::ContentKey sheet = OffBG.Key();
  if (const ObjSelButton* alike = CutAlike(sheet)) return ConstructLike(*alike);
  const int w = OffBG.Width() / 2;
  const int h = OffBG.Height() / ButtonState::kCount;
  if (w < 1 || h < 1) return "画像メモリ確保失敗(Button.Init.TempMask)";
  for (const Cell& cell : kCells) {
    Picture face = OffBG.Copy(0, cell.row * h, w, h);
    Picture mask = OffBG.Copy(w, cell.row * h, w, h);
    if (face.IsNull() || mask.IsNull()) return BPCheck(Picture(), cell.place);
    BPSetMask(face, mask);
    PictureEx& target = this->*cell.face;
    target.Clear();
    target.pAll = std::move(face);
    // The over cell keeps its mask: it is the hit mask.
    if (cell.face == &ObjSelButton::qOver) target.pAch = std::move(mask);
  }
  CutFrom = sheet;
  return Ready(w, h);
}

std::string ObjSelButton::ConstructLike(const ObjSelButton& made) {
  for (const Cell& cell : kCells) this->*cell.face = made.*cell.face;
  CutFrom = made.CutFrom;
  return Ready(made.qNorm.pAll.Width(), made.qNorm.pAll.Height());
}

const ObjSelButton* ObjSelButton::CutAlike(Picture::ContentKey sheet) const {
  const ControlMgr* controls = Globals::CTL;
  if (!controls || sheet == Picture::ContentKey()) return nullptr;
  for (const auto* list : {&controls->SelB, &controls->MenB}) {
    for (const ObjSelButton& other : *list) {
      if (&other != this && other.CutFrom == sheet && !other.qNorm.pAll.IsNull()) return &other;
    }
  }
  return nullptr;
}

std::string ObjSelButton::Ready(int32_t w, int32_t h) {
  OffBG = BPNew(w, h, kSelButtonWhite);
  if (OffBG.IsNull()) return "画像メモリ確保失敗(Button.Init.Off)";
  Ico.Clear();
  Ena = true;
  Vis = true;
  Status = ButtonState::Normal;
  return "";
}

const PictureEx& ObjSelButton::Face() const {
  switch (Status) {
    case ButtonState::Disabled: return qDisa;
    case ButtonState::Pressed: return qPush;
    case ButtonState::Hover: return qOver;
    default: return qNorm;
  }
}

void ObjSelButton::Draw(ButtonState::Code state, Picture& picture) {
  if (state == Status) return;
  Status = state;
  // A disabled button always shows its disabled cell, an enabled one never does.
  if (!Ena && state != ButtonState::Disabled) {
    Status = ButtonState::Disabled;
  } else if (state == ButtonState::Disabled && Ena) {
    Status = ButtonState::Normal;
  }
  if (!Vis) return;
  BPPut(picture, OffBG, Pos.Left, Pos.Top);
  BPDraw(picture, Face().pAll, Pos.Left, Pos.Top);
  Ico.Draw(picture, Pos.Left, Pos.Top);
  if (!tSeq.Char.empty()) DrawLabel(picture);
}

void ObjSelButton::DrawLabel(Picture& picture) {
  const MemoryMgr* ram = Globals::RAM;
  TextRenderingLib::TSeqCalcPos(tSeq, tCSS, ram ? ram->TEXT->Wrap : std::string(), CellWidth(),
                                CellHeight());
  platform::TextPainter g(picture);
  if (ram && !ram->TEXT->GetFont().empty()) g.TextFont = ram->TEXT->GetFont();
  const platform::Color disabled = ram ? ram->SCRN->SelDisabled : kDefaultDisabled;
  for (StyledChar& c : tSeq.Char) {
    switch (Status) {
      case ButtonState::Disabled:
        TextRenderingLib::DrawStrDisabled(g, c, tCSS.Dir, Pos.Left, Pos.Top, disabled);
        break;
      case ButtonState::Pressed:
        TextRenderingLib::DrawStrInverse(g, c, tCSS.Dir, Pos.Left, Pos.Top);
        break;
      default: TextRenderingLib::DrawStrTo(g, c, tCSS.Dir, Pos.Left, Pos.Top); break;
    }
  }
}

void ObjSelButton::SetBG(const Picture& background) {
  BPPut(OffBG, background, 0, 0, CellWidth(), CellHeight(), Pos.Left, Pos.Top);
}

bool ObjSelButton::WithinMask(int32_t x, int32_t y) const {
  if (!Ena || qOver.pAch.IsNull()) return false;
  const int64_t dx = int64_t(x) - Pos.Left;
  const int64_t dy = int64_t(y) - Pos.Top;
  if (dx < 0 || dy < 0 || dx >= CellWidth() || dy >= CellHeight()) return false;
  return !IsPureWhite(qOver.pAch.Pixel(int(dx), int(dy)));
}

bool ObjSelButton::MenBActive() const {
  if (!MnVisBase) return Vis;
  return Vis && Globals::SCR && Globals::SCR->LT[0].Vis;
}

void ObjSelButton::Clear() {
  qPush.Clear();
  qNorm.Clear();
  qDisa.Clear();
  qOver.Clear();
  OffBG = {};
  CutFrom = {};
}
