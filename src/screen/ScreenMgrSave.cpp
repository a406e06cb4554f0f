// The compositor's two sections of a save: the layers with the menu buttons, and the message
// windows with the cursor. Decoding walks a section twice: first every length and record is
// checked, so that a damaged section changes nothing, then the owners restore themselves.

#include "screen/ScreenMgr.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "app/Globals.h"
#include "files/MemoryMgr.h"
#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/KernelLib.h"
#include "lib/MemoryBlock.h"
#include "screen/CombinedLayers.h"
#include "screen/ControlMgr.h"
#include "screen/TextRenderingLib.h"

namespace {

constexpr size_t kSaveLengthField = 2;
constexpr size_t kLayerSectionHead = 4;  // the length, then ActLay
// The sections' records follow one another, each found by its own length.
constexpr auto NextSaveRecord = &RecordFields::NextContainer;

// The section with its total length in front (the low 16 bits of it).
std::string WithSectionLength(std::string_view body) {
  MemoryBlock m(kSaveLengthField + body.size());
  m.SetUInt16(0, uint16_t(m.Size()));
  m.SetString(kSaveLengthField, body);
  return m.TakeBytes();
}

// The program makes no scene of boxes past the bound, each within its own.
bool BoxesFit(int64_t pixels) {
  return pixels <= ObjLayer::kSavedBoxesFactor * ObjLayer::BoxPixels();
}

// One layer's three records, in save order.
struct LayerRecords {
  std::string_view position, style, layer;
};

// The records of the 256 layers and the visibility record; false for a damaged section.
bool SplitLayerSection(std::string_view section, std::vector<LayerRecords>& layers,
                       std::string_view& visibility) {
  size_t at = kLayerSectionHead;
  if (section.size() < at) return false;
  layers.resize(256);
  int64_t boxes = 0;
  for (LayerRecords& l : layers) {
    // Only the background holds a flattened screen.
    const bool background = &l == &layers[0];
    const int32_t flattened = background ? CombinedLayers::kDepthMax : 0;
    if (!NextSaveRecord(section, at, l.position) || !ObjLayer::SavedSpIsWhole(l.position) ||
        !NextSaveRecord(section, at, l.style) || !CSStext::SavedIsWhole(l.style) ||
        !NextSaveRecord(section, at, l.layer) ||
        !ObjLayer::SavedRecordIsWhole(l.layer, flattened, background)) {
      return false;
    }
    boxes += ObjLayer::SavedBoxPixels(l.layer);
  }
  if (!BoxesFit(boxes)) return false;
  return NextSaveRecord(section, at, visibility) && ControlMgr::SavedIsWhole(visibility);
}

// One window's two records, in save order.
struct WindowRecords {
  std::string_view window, style;
};

// The records of the two windows and the cursor; false for a damaged section.
bool SplitMessageSection(std::string_view section, std::array<WindowRecords, 2>& windows,
                         std::string_view& cursor) {
  size_t at = kSaveLengthField;
  for (WindowRecords& w : windows) {
    if (!NextSaveRecord(section, at, w.window) || !ObjTxtLayer::SavedIsWhole(w.window) ||
        !NextSaveRecord(section, at, w.style) || !CSStext::SavedIsWhole(w.style)) {
      return false;
    }
  }
  return NextSaveRecord(section, at, cursor);
}

// SplitMessageSection, and the cursor checked as its frames will be cut, at the body's size:
// the named sheet is opened, once, for the check and for the cut after a load.
bool SplitMessageSheet(std::string_view section, std::array<WindowRecords, 2>& windows,
                       std::string_view& cursor, platform::Picture& sheet) {
  if (!SplitMessageSection(section, windows, cursor)) return false;
  CSStext body;
  body.SaveDec(windows[0].style);
  return ObjCursor::SavedSheet(cursor, body.fSize, sheet);
}

// A window's frame as mNew makes it from the saved record, or the frame on screen when that
// was made from the same recipe: drawing a frame of the screen's width costs more than all the
// rest of the load. False when it cannot be made.
bool WindowFrameMade(const ObjTxtLayer& shown, std::string_view record, PictureEx& frame,
                     std::string& recipe) {
  ObjTxtLayer saved;
  saved.SaveDec(record);
  if (!shown.FrameMadeFrom.empty() && shown.FrameMadeFrom == saved.FrameRecipe()) {
    frame = shown.Frame;
    recipe = shown.FrameMadeFrom;
    return true;
  }
  if (!saved.mNew().empty()) return false;
  frame = saved.Frame;
  recipe = saved.FrameMadeFrom;
  return true;
}

// The body window's face icon as the saved record names it: the icon on screen when that was
// cut from the same file the same way (with a mask exactly when the save asks for one), else
// opened and cut; false when it cannot be.
bool FaceIconMade(const LpIcon& shown, std::string_view record, LpIcon& icon) {
  ObjTxtLayer saved;
  saved.SaveDec(record);
  icon = {};
  if (saved.Ico.File.empty()) return true;
  icon.Trsp = saved.Ico.Trsp;
  if (shown.File == saved.Ico.File && !shown.Img.IsNull() &&
      shown.Mask.IsNull() != saved.Ico.Trsp) {
    icon.Img = shown.Img;
    icon.Mask = shown.Mask;
    return true;
  }
  return icon.Load(saved.Ico.File).empty();
}

std::string MessageFont() { return Globals::RAM ? Globals::RAM->TEXT->GetFont() : ""; }

}  // namespace

bool ScreenMgr::BoxFitsBeside(const ObjLayer& layer, int64_t w, int64_t h) const {
  if (layer.BGLay || w < 1 || h < 1) return true;
  int64_t others = 0;
  for (const ObjLayer& l : Lay) {
    if (&l != &layer) others += l.BoxPixelsKept();
  }
  return BoxesFit(others + w * h);
}

bool ScreenMgr::SavedLayersAreWhole(std::string_view section) {
  std::vector<LayerRecords> layers;
  std::string_view visibility;
  return section.size() == kSaveLengthField || SplitLayerSection(section, layers, visibility);
}

bool ScreenMgr::SavedMessagesAreWhole(std::string_view section) {
  std::array<WindowRecords, 2> windows;
  std::string_view cursor;
  platform::Picture sheet;
  return section.size() == kSaveLengthField ||
         SplitMessageSheet(section, windows, cursor, sheet);
}

bool ScreenMgr::ReadyLayers(std::string_view section) {
  if (section.size() == kSaveLengthField || ready_.layers.madeFor == section) return true;
  ready_.layers = {};
  std::vector<LayerRecords> layers;
  std::string_view visibility;
  if (!SplitLayerSection(section, layers, visibility)) return false;
  LoadPictures::Layers made;
  made.frames.Keep(Lay);
  for (size_t n = 0; n < Lay.size(); ++n) {
    if (!ObjLayer::SavedFramesMade(layers[n].position, layers[n].layer, Lay[n].BGLay,
                                   made.frames)) {
      return false;
    }
  }
  made.madeFor = std::string(section);
  ready_.layers = std::move(made);
  return true;
}

bool ScreenMgr::ReadyMessages(std::string_view section) {
  if (section.size() == kSaveLengthField || ready_.messages.madeFor == section) return true;
  ready_.messages = {};
  std::array<WindowRecords, 2> windows;
  std::string_view cursor;
  LoadPictures::Messages made;
  if (!SplitMessageSheet(section, windows, cursor, made.sheet)) return false;
  for (size_t n = 0; n < LT.size(); ++n) {
    if (!WindowFrameMade(LT[n], windows[n].window, made.frames[n], made.recipes[n])) return false;
  }
  if (!FaceIconMade(LT[0].Ico, windows[0].window, made.icon)) return false;
  made.madeFor = std::string(section);
  ready_.messages = std::move(made);
  return true;
}

std::string ScreenMgr::SaveEncode(std::string& section) const {
  if (std::any_of(Lay.begin(), Lay.end(), CombinedLayers::NotKept)) {
    return std::string(CombinedLayers::kTooDeep);
  }
  MemoryBlock actLay(2);
  actLay.SetUInt16(0, uint16_t(ActLay));
  std::string body(actLay.Bytes());
  for (const ObjLayer& layer : Lay) {
    body += layer.SaveEncSp();
    body += layer.CSS.SaveEnc();
    body += layer.SaveEncode();
  }
  body += Globals::CTL ? Globals::CTL->SaveEncode() : ControlMgr().SaveEncode();
  section = WithSectionLength(body);
  return "";
}

std::string ScreenMgr::SaveDecode(std::string_view section) {
  if (section.size() == kSaveLengthField) return "";
  std::vector<LayerRecords> layers;
  std::string_view visibility;
  if (!ReadyLayers(section) || !SplitLayerSection(section, layers, visibility)) {
    return std::string(RecordBlock::kDamaged);
  }
  // Every layer command indexes the layers with it.
  ActLay = KernelLib::LimInt(MemoryBlock::FromBytes(section).UInt16Value(2), 0, 255);
  // The frames were made by the check (from the layers as they stood, where a picture was on
  // screen already); a picture that several layers show was read once, for the first of them.
  LayerFramePool made = std::move(ready_.layers.frames);
  ready_.layers = {};
  made.Keep(Lay);
  for (size_t n = 0; n < Lay.size(); ++n) {
    ObjLayer& layer = Lay[n];
    const std::string error =
        layer.SaveDecodeRecords(layers[n].position, layers[n].style, layers[n].layer, made);
    if (!error.empty()) return error;
    made.Keep(std::span(&layer, 1));
  }
  return Globals::CTL ? Globals::CTL->SaveDecode(visibility) : "";
}

std::string ScreenMgr::SaveEncodeMes(std::string& section) const {
  std::string body;
  for (const ObjTxtLayer& window : LT) {
    body += window.SaveEnc();
    body += window.CSS.SaveEnc();
  }
  body += Cur.SaveEnc();
  section = WithSectionLength(body);
  return "";
}

std::string ScreenMgr::SaveDecodeMes(std::string_view section) {
  if (section.size() == kSaveLengthField) return "";
  std::array<WindowRecords, 2> windows;
  std::string_view cursor;
  if (!ReadyMessages(section) || !SplitMessageSection(section, windows, cursor)) {
    return std::string(RecordBlock::kDamaged);
  }
  // The check made the frames, the icon and the cursor's sheet.
  LoadPictures::Messages made = std::move(ready_.messages);
  ready_.messages = {};
  for (size_t n = 0; n < LT.size(); ++n) {
    LT[n].mClear();
    std::string error = LT[n].SaveDec(windows[n].window);
    if (error.empty()) error = LT[n].CSS.SaveDec(windows[n].style);
    if (!error.empty()) return error;
  }
  std::string error = Cur.SaveDec(cursor);
  // Both frames are rebuilt from their restored source texts: a name window that kept the
  // frame from before the load would show a frame the saved game never had. Rebuilding
  // clears the page, which would also drop the restored text switch.
  for (size_t n = 0; error.empty() && n < LT.size(); ++n) {
    const bool visTxt = LT[n].VisTxt;
    if (!made.recipes[n].empty() && made.recipes[n] == LT[n].FrameRecipe()) {
      LT[n].mNewMade(made.frames[n]);
    } else {
      error = LT[n].mNew();
    }
    LT[n].VisTxt = visTxt;
  }
  if (!error.empty()) return error;
  for (ObjTxtLayer& window : LT) {
    window.Vis = false;
    window.Seq = TextRenderingLib::TSeqNew(window.CSS, MessageFont());
  }
  LpIcon& icon = LT[0].Ico;
  icon.Img = std::move(made.icon.Img);
  icon.Mask = std::move(made.icon.Mask);
  return Cur.ConstructLoaded(LT[0].CSS.fSize, made.sheet);
}
