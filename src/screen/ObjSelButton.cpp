/*
 * Cuts a button sheet into four state cells and paints the cell of the current state, with icon
 * and label, over a background saved beforehand. Load puts the sheet into OffBG and Construct uses
 * it up; from then on the same field holds the background that Saved describes. SetBG or ShareBG
 * fills that pair and PutBackground reads it, so a save has to come after Construct and before the
 * paint that relies on it. On the global screen picture Draw also involves ControlMgr, which may
 * paint a whole stack of buttons instead of this one. Hit tests use the mask of the over cell.
 */
#include "screen/ObjSelButton.h"

#include <algorithm>
#include <array>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "lib/FileLib.h"
#include "lib/Int32.h"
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
// Label colour of a disabled button while there is no MemoryMgr to give SelDisabled.
const platform::Color kDefaultDisabled{96, 96, 96};

// The sheet's rows, one a state from the top, in the order the cells are built, with the name
// their errors give.
struct SheetRow {
  // A pointer to member, so that one table serves both cutting cells into this button and copying
  // them from another.
  PictureEx ObjSelButton::*face;
  ButtonState::Code row;
  const char* place;
};
constexpr std::array<SheetRow, ButtonState::kCount> kCells = {{
    {&ObjSelButton::qDisa, ButtonState::Disabled, "Button.Init.Disabled"},
    {&ObjSelButton::qPush, ButtonState::Pressed, "Button.Init.Push"},
    {&ObjSelButton::qOver, ButtonState::Hover, "Button.Init.Over"},
    {&ObjSelButton::qNorm, ButtonState::Normal, "Button.Init.Normal"},
}};

// The alpha byte is masked off, so 0x00FFFFFF and 0xFFFFFFFF both count as white.
bool IsPureWhite(uint32_t argb) { return (argb & 0xFFFFFFu) == 0xFFFFFFu; }

// Whether the saved block holds every pixel of the part of the cell, an empty part included.
bool Covers(const ObjSelButton::SavedBlock& saved, const ObjSelButton::SavedBlock& part) {
  if (part.Width < 1) return true;
  // The far edges are summed in 64 bits so that they cannot overflow. A save at CellX 10, 50 wide,
  // ends at 60 and covers a part at 20 that is 40 wide, but not one that is 41 wide.
  return saved.Width > 0 && saved.CellX <= part.CellX && saved.CellY <= part.CellY &&
         int64_t(saved.CellX) + saved.Width >= int64_t(part.CellX) + part.Width &&
         int64_t(saved.CellY) + saved.Height >= int64_t(part.CellY) + part.Height;
}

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
    // The file manager leaves a code only when it could not reach the file's bytes.
    if (FileLib::LastErrorCode != 0) return PictureLib::ErrOpenPct(file);
    return "画像メモリ確保失敗" + std::string(file) + "(Button.Load:" +
           std::to_string(FileLib::LastErrorCode) + ")";
  }
  // The masks are the sheet's right column: a transparent pixel of the file reads as white.
  OffBG = BPConv(sheet);
  return "";
}

std::string ObjSelButton::Construct() {
  // Taken while OffBG still holds the sheet: Ready empties that field, and CutFrom needs the key
  // afterwards.
  const Picture::ContentKey sheet = OffBG.Key();
  if (const ObjSelButton* alike = CutAlike(sheet)) return ConstructLike(*alike);
  // A sheet of 200 by 160 gives cells of 100 by 40. Division drops an odd last column and up to
  // three leftover rows; a sheet too small for one pixel a cell ends in the error below.
  const int w = OffBG.Width() / 2;
  const int h = OffBG.Height() / ButtonState::kCount;
  if (w < 1 || h < 1) return "画像メモリ確保失敗(Button.Init.TempMask)";
  for (const SheetRow& cell : kCells) {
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
  // Set only after all four cells are cut; an early return leaves the key as it was.
  CutFrom = sheet;
  return Ready();
}

std::string ObjSelButton::ConstructLike(const ObjSelButton& made) {
  for (const SheetRow& cell : kCells) this->*cell.face = made.*cell.face;
  CutFrom = made.CutFrom;
  return Ready();
}

const ObjSelButton* ObjSelButton::CutAlike(Picture::ContentKey sheet) const {
  const ControlMgr* controls = Globals::CTL;
  // A default key is what uncut buttons carry in CutFrom, so it must not count as a match.
  if (!controls || sheet == Picture::ContentKey()) return nullptr;
  for (const auto* list : {&controls->SelB, &controls->MenB}) {
    for (const ObjSelButton& other : *list) {
      if (&other != this && other.CutFrom == sheet && !other.qNorm.pAll.IsNull()) return &other;
    }
  }
  return nullptr;
}

std::string ObjSelButton::Ready() {
  // The sheet is let go; the background is kept only once saved, and only its part on the
  // screen, so that a cell larger than the screen costs no cell-sized picture.
  OffBG = {};
  Saved = {};
  Ico.Clear();
  Ena = true;
  Vis = true;
  // A Draw asking for Normal straight after this paints nothing, because the state compares equal;
  // Status must hold another code first.
  Status = ButtonState::Normal;
  return "";
}

const PictureEx& ObjSelButton::Face() const {
  switch (Status) {
    case ButtonState::Disabled: return qDisa;
    case ButtonState::Pressed: return qPush;
    case ButtonState::Hover: return qOver;
    // Repaint has no cell of its own and lands here too, so a forced paint of an enabled button
    // shows the normal cell.
    default: return qNorm;
  }
}

void ObjSelButton::Draw(ButtonState::Code state, Picture& picture) {
  // Compares the state asked for, not the one TakeState settles on: a disabled button asked for
  // Hover paints its disabled cell again on each call.
  if (state == Status) return;
  // Taken even while hidden, so asking for the same state once the button is visible again does
  // not paint it.
  TakeState(state);
  if (!Vis) return;
  // FaceDrawn is given the key the picture had before this paint, so it has to be read first.
  const Picture::ContentKey before = picture.Key();
  // On the screen picture a menu button that meets others is painted with them, as they stack.
  ControlMgr* stack = &picture == &Globals::MGW ? Globals::CTL : nullptr;
  if (!stack || !stack->PaintStacked(*this, picture)) {
    PutBackground(picture);
    PaintFace(picture);
  }
  // Whoever painted it, the face on the screen picture is the one known there.
  if (&picture == &Globals::MGW) {
    NoteScreen(picture);
    ScreenState = Status;
    if (stack) stack->FaceDrawn(*this, picture, before);
  }
}

void ObjSelButton::TakeState(ButtonState::Code state) {
  // Examples: Hover asked of a disabled button becomes Disabled, and Disabled asked of an enabled
  // one becomes Normal.
  Status = state;
  // A disabled button always shows its disabled cell, an enabled one never does.
  if (!Ena && state != ButtonState::Disabled) {
    Status = ButtonState::Disabled;
  } else if (state == ButtonState::Disabled && Ena) {
    Status = ButtonState::Normal;
  }
}

void ObjSelButton::PaintFace(Picture& picture) {
  BPDraw(picture, Face().pAll, Pos.Left, Pos.Top);
  Ico.Draw(picture, Pos.Left, Pos.Top);
  if (!tSeq.Char.empty()) DrawLabel(picture);
}

void ObjSelButton::PaintFacePart(Picture& picture, const RECT& area) const {
  const RECT part = Cell().Common(area);
  if (part.Width < 1) return;
  // The source offset is the part's distance from the cell's corner: with Pos.Left 100 and a part
  // starting at 130, copying starts at cell column 30.
  BPDraw(picture, Face().pAll, part.Left, part.Top, part.Width, part.Height,
         part.Left - Pos.Left, part.Top - Pos.Top);
}

void ObjSelButton::DrawLabel(Picture& picture) {
  const MemoryMgr* ram = Globals::RAM;
  // Sets the character positions that the loop below draws at, so it has to run first. Without a
  // MemoryMgr the wrap text is empty and the painter keeps its own font.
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
  if (CellWidth() < 1) return;  // the sheet, not yet cut
  SavedBlock block = OnPicture(background);
  if (block.Width < 1) {
    OffBG = {};
    Saved = {};
    return;
  }
  // The buffer is replaced only when the visible block changes size; the copy below fills the
  // whole block, so its old pixels do not matter.
  if (OffBG.Width() != block.Width || OffBG.Height() != block.Height) {
    OffBG = BPNew(block.Width, block.Height, kSelButtonWhite);
  }
  BPPut(OffBG, background, 0, 0, block.Width, block.Height, Pos.Left + block.CellX,
        Pos.Top + block.CellY);
  // If no buffer could be made, an empty block keeps PutBackground from reading it, and the cell
  // shows white.
  Saved = OffBG.IsNull() ? SavedBlock() : block;
}

void ObjSelButton::ShareBG(const Picture& background) {
  if (CellWidth() < 1) return;
  Saved = OnPicture(background);
  // OffBG will be the whole picture here, so the block is found at its place on that picture,
  // whereas SetBG's copy starts at (0, 0).
  Saved.SourceX = Pos.Left + Saved.CellX;
  Saved.SourceY = Pos.Top + Saved.CellY;
  OffBG = Saved.Width < 1 ? Picture() : background;
}

ObjSelButton::SavedBlock ObjSelButton::OnPicture(const Picture& picture) const {
  // Clips the cell to the picture, in 64 bits since Pos plus the cell size may pass the 32-bit
  // range. A cell 100 wide at Pos.Left -20 gives CellX 20 and Width 80.
  const int64_t left = std::max<int64_t>(Pos.Left, 0);
  const int64_t top = std::max<int64_t>(Pos.Top, 0);
  const int64_t right = std::min<int64_t>(int64_t(Pos.Left) + CellWidth(), picture.Width());
  const int64_t bottom = std::min<int64_t>(int64_t(Pos.Top) + CellHeight(), picture.Height());
  if (left >= right || top >= bottom) return {};
  SavedBlock block;
  block.CellX = int32_t(left - Pos.Left);
  block.CellY = int32_t(top - Pos.Top);
  block.Width = int32_t(right - left);
  block.Height = int32_t(bottom - top);
  return block;
}

void ObjSelButton::PutBackground(Picture& picture) const {
  // White goes down first over the whole cell and the saved block on top, so only what the save
  // lacks stays white.
  if (!Covers(Saved, OnPicture(picture))) picture.FillRect(Pos.Left, Pos.Top, CellWidth(), CellHeight(), kSelButtonWhite);
  if (Saved.Width < 1) return;
  BPPut(picture, OffBG, Int32::Add(Pos.Left, Saved.CellX), Int32::Add(Pos.Top, Saved.CellY),
        Saved.Width, Saved.Height, Saved.SourceX, Saved.SourceY);
}

bool ObjSelButton::WithinMask(int32_t x, int32_t y) const { return Ena && WithinShape(x, y); }

bool ObjSelButton::WithinShape(int32_t x, int32_t y) const {
  // Without cells, before Construct or after Clear, no point hits.
  if (qOver.pAch.IsNull()) return false;
  const int64_t dx = int64_t(x) - Pos.Left;
  const int64_t dy = int64_t(y) - Pos.Top;
  // The right and bottom edges are outside: a cell 100 wide at 50 takes columns 50 to 149. Inside,
  // a mask pixel of any colour but pure white is a hit.
  if (dx < 0 || dy < 0 || dx >= CellWidth() || dy >= CellHeight()) return false;
  return !IsPureWhite(qOver.pAch.Pixel(int(dx), int(dy)));
}

bool ObjSelButton::MenBActive() const {
  // Without MnVisBase the button's own flag decides; with it, window 0 must be visible too, and a
  // missing SCR counts as hidden.
  if (!MnVisBase) return Vis;
  return Vis && Globals::SCR && Globals::SCR->LT[0].Vis;
}

// Resetting CutFrom stops CutAlike from offering this button's cells. Position, label, flags and
// ScreenFace stay as they are.
void ObjSelButton::Clear() {
  qPush.Clear();
  qNorm.Clear();
  qDisa.Clear();
  qOver.Clear();
  OffBG = {};
  Saved = {};
  CutFrom = {};
}
