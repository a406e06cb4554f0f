#include "screen/ObjCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "lib/Int32.h"
#include "screen/BraskPlugWrapper.h"
#include "screen/GraphicsObject.h"
#include "screen/ObjLayer.h"
#include "screen/OffScreenLib.h"
#include "screen/PictureLib.h"

using platform::Picture;

namespace {

constexpr platform::Color kWhite{255, 255, 255};
constexpr int32_t kBuiltInFrames = 8;
constexpr const char* kFramesError = "画像メモリ確保失敗(Cursor.GWorld)";

}  // namespace

std::string ObjCursor::Construct(int32_t size) { return ConstructFrom(size, {}); }

std::string ObjCursor::ConstructFrom(int32_t size, Picture sheet) {
  NilImages();
  BuiltSize = 0;
  if (FileName.empty()) {
    const int32_t drawnAt = std::min(size, BuiltInSizeMax());
    sheet = GraphicsObject::OffCursor(drawnAt);
    if (sheet.IsNull()) return "画像メモリ確保失敗(Cursor.TmpGWorld)";
    Interval = kBuiltInFrames;
    Maximum = kBuiltInFrames;
    BuiltSize = drawnAt;
  } else if (sheet.IsNull()) {
    // A count past the bound is refused before the sheet is read: its frames cannot be made.
    if (!FramesFit(Maximum)) return kFramesError;
    sheet = PictureLib::OpenPct(FileName);
    if (sheet.IsNull()) return "画像メモリ確保失敗(Cursor.New:" + FileName + ")";
  }
  return CreatePcts(sheet);
}

// The size is the body font's, which a scenario or a save sets and which the text itself
// may well use: a save of such a game must load, so the cursor keeps to the bound rather
// than refusing.
int32_t ObjCursor::BuiltInSizeMax() {
  return int32_t(std::sqrt(double(ObjLayer::BoxPixels()) / (2 * kBuiltInFrames)));
}

int32_t ObjCursor::FrameTime() const {
  return int32_t(std::clamp(int64_t(Interval) * 10, int64_t(kFrameTimeMin), int64_t(INT32_MAX)));
}

bool ObjCursor::SheetCuts(const Picture& sheet, int32_t frames) {
  return FramesFit(frames) && sheet.Width() >= 2 && sheet.Height() >= frames;
}

std::string ObjCursor::CreatePcts(const Picture& sheet) {
  // A frame without rows or columns cannot be made; the cursor is left without frames.
  if (!SheetCuts(sheet, Maximum)) return kFramesError;
  const int cw = sheet.Width() / 2;
  const int ch = sheet.Height() / Maximum;
  OffBG = BraskPlugWrapper::BPNew(cw, ch, kWhite);
  OffTmp = BraskPlugWrapper::BPNew(cw, ch, kWhite);
  if (OffBG.IsNull() || OffTmp.IsNull()) {
    NilImages();
    return kFramesError;
  }
  for (int i = 0; i < Maximum; ++i) {
    PictureEx frame;
    frame.pRaw = sheet.Copy(0, ch * i, cw, ch);
    frame.pAch = sheet.Copy(cw, ch * i, cw, ch);
    frame.fRaw = frame.fAch = FileName;
    OffScreenLib::EPRefresh(frame);
    if (frame.pRaw.IsNull() || frame.pAch.IsNull() || frame.pAll.IsNull()) {
      NilImages();
      return kFramesError;
    }
    Frames.push_back(std::move(frame));
  }
  Count = 0;
  return "";
}

void ObjCursor::NilImages() {
  Frames.clear();
  OffBG = {};
  OffTmp = {};
}

void ObjCursor::SetBG(const Picture& picture) {
  if (IsNil()) return;
  BraskPlugWrapper::BPPut(OffBG, picture, 0, 0, FrameWidth(), FrameHeight(), Left, Top);
}

void ObjCursor::SetBGPart(const Picture& picture, const RECT& area) {
  if (IsNil()) return;
  const RECT part = Area().Common(area);
  if (part.Width < 1) return;
  BraskPlugWrapper::BPPut(OffBG, picture, part.Left - Left, part.Top - Top, part.Width,
                          part.Height, part.Left, part.Top);
}

RECT ObjCursor::Area() const {
  RECT place;
  place.Set(Left, Top, FrameWidth(), FrameHeight());
  return place;
}

void ObjCursor::Draw(int32_t frame, Picture* g1, Picture* g2, int32_t x, int32_t y) {
  if (IsNil()) return;
  BraskPlugWrapper::BPPut(OffTmp, OffBG, 0, 0);
  if (frame >= 0 && frame < int32_t(Frames.size())) {
    BraskPlugWrapper::BPDraw(OffTmp, Frames[size_t(frame)].pAll, 0, 0);
    Count = frame;
  } else {
    Count = 0;
  }
  if (g1) BraskPlugWrapper::BPPut(*g1, OffTmp, Left, Top);
  if (g2) BraskPlugWrapper::BPPut(*g2, OffTmp, Int32::Add(x, Left), Int32::Add(y, Top));
}
