// The click-wait cursor's record in a save.

#include "screen/ObjCursor.h"

#include <cstddef>
#include <cstdint>

#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/EncodingLib.h"
#include "lib/TextEncodingLib.h"
#include "screen/PictureLib.h"

namespace {

// The fixed part of the cursor record; the sheet's name fills the rest.
constexpr size_t kCursorFixed = 10;
constexpr RecordFields::Range kIntervalRange = RecordFields::kUInt16Range;

template <class Cursor> void CursorFields(Cursor& c, RecordFields& r) {
  r.UInt16(0, c.Maximum);
  r.Number(2, kIntervalRange, c.Interval);
  r.UInt16(4, c.Place);
  r.Int16(6, c.Left);
  r.Int16(8, c.Top);
}

// The fields as the cursor shows them. The frame count is that of the frames on screen: a
// count set after the picture acts only at the next picture, and a save holding it in their
// place would cut a cursor the game never showed, or none at all.
struct ShownCursor {
  int32_t Maximum, Interval, Place, Left, Top;
};

ShownCursor ShownOf(const ObjCursor& c) {
  return {c.IsNil() ? c.Maximum : int32_t(c.Frames.size()),
          ObjCursor::KeptInterval(c.Interval), ObjCursor::KeptPlacing(c.Place), c.Left, c.Top};
}

// The built-in cursor's size, kept where a sheet's name would stand: a zero byte, which no
// name begins with, then the size. Records without it hold a name or nothing there.
struct BuiltInMark {
  int32_t zero = 0;
  int32_t size = 0;
};
constexpr size_t kBuiltInMarkSize = 3;
constexpr RecordFields::Range kBuiltSizeRange = RecordFields::kUInt16Range;

template <class Mark> void BuiltInMarkFields(Mark& m, RecordFields& r) {
  r.UInt8(0, m.zero);
  r.Number(1, kBuiltSizeRange, m.size);
}

std::string_view AfterFixed(const MemoryBlock& payload) {
  return payload.Bytes().substr(kCursorFixed);
}

bool HoldsBuiltInMark(const MemoryBlock& payload) {
  const std::string_view rest = AfterFixed(payload);
  return rest.size() == kBuiltInMarkSize && rest[0] == '\0';
}

std::string SheetName(const MemoryBlock& payload) {
  if (HoldsBuiltInMark(payload)) return "";
  return TextEncodingLib::TecSetUTF8(AfterFixed(payload));
}

// The saved size of the built-in cursor; 0 when the record keeps none.
int32_t SavedBuiltSize(const MemoryBlock& payload) {
  if (!HoldsBuiltInMark(payload)) return 0;
  BuiltInMark mark;
  RecordFields::Decode(mark, AfterFixed(payload), kBuiltInMarkSize,
                       BuiltInMarkFields<BuiltInMark>);
  return mark.size;
}

// What follows the fixed fields: the sheet's name, or the built-in cursor's size.
std::string AfterFixedOf(const ObjCursor& c) {
  if (!c.FileName.empty() || c.IsNil() || c.BuiltSize < 1) return c.FileName;
  return RecordFields::Encode(BuiltInMark{0, c.BuiltSize}, kBuiltInMarkSize,
                              BuiltInMarkFields<const BuiltInMark>);
}

// The unwrapped record; empty when the container fails or is too short, or when it names a
// sheet to be cut into a count of frames that Construct refuses (the built-in cursor sets
// its own count): refused before a load lets go of the scene, rather than at the next wait.
MemoryBlock CursorPayload(std::string_view record) {
  MemoryBlock payload = RecordFields::Payload(record, kCursorFixed);
  if (!payload || payload.Size() == kCursorFixed) return payload;
  if (!ObjCursor::FramesFit(payload.UInt16Value(0))) return {};
  return payload;
}

}  // namespace

int32_t ObjCursor::KeptInterval(int64_t v) { return kIntervalRange.Clamp(v); }

std::string ObjCursor::ConstructLoaded(int32_t bodySize, const platform::Picture& sheet) {
  const int32_t saved = Interval;
  std::string error = ConstructFrom(BuiltSize >= 1 ? BuiltSize : bodySize, sheet);
  Interval = saved;
  return error;
}

std::string ObjCursor::SaveEnc() const {
  const std::string rest = AfterFixedOf(*this);
  MemoryBlock m = MemoryBlock::FromBytes(RecordFields::Encode(
      ShownOf(*this), kCursorFixed + rest.size(), CursorFields<const ShownCursor>));
  m.SetString(kCursorFixed, rest);
  return EncodingLib::EnSave(m);
}

// The sheet is opened as the load will open it: a file gone since, or one with fewer rows
// than the count, is refused before the load lets go of the scene, not when the cursor is cut.
// The built-in sheet is drawn at its kept size, or at the body's size in a save that kept none;
// the game keeps both at 1 or more: a save holding 0 in either was not written by the game.
bool ObjCursor::SavedSheet(std::string_view record, int32_t bodySize, platform::Picture& sheet) {
  sheet = {};
  const MemoryBlock payload = CursorPayload(record);
  if (!payload) return false;
  const std::string name = SheetName(payload);
  if (name.empty()) {
    return bodySize >= 1 && (!HoldsBuiltInMark(payload) || SavedBuiltSize(payload) >= 1);
  }
  sheet = PictureLib::OpenPct(name);
  return SheetCuts(sheet, payload.UInt16Value(0));
}

std::string ObjCursor::SaveDec(std::string_view record) {
  const MemoryBlock payload = CursorPayload(record);
  if (!payload) return std::string(RecordBlock::kDamaged);
  RecordFields::Decode(*this, payload.Bytes(), kCursorFixed, CursorFields<ObjCursor>);
  FileName = SheetName(payload);
  BuiltSize = SavedBuiltSize(payload);
  return "";
}
