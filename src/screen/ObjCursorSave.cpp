// The click-wait cursor's record in a save.

#include "screen/ObjCursor.h"

#include <cstddef>

#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/EncodingLib.h"
#include "lib/TextEncodingLib.h"

namespace {

// The fixed part of the cursor record; the sheet's name fills the rest.
constexpr size_t kCursorFixed = 10;

template <class Cursor> void CursorFields(Cursor& c, RecordFields& r) {
  r.UInt16(0, c.Maximum);
  r.UInt16(2, c.Interval);
  r.UInt16(4, c.Place);
  r.Int16(6, c.Left);
  r.Int16(8, c.Top);
}

// The unwrapped record; empty when the container fails or is too short, or when it names a
// sheet to be cut into a count of frames that Construct refuses (the built-in cursor sets
// its own count): refused before a load lets go of the scene, rather than at the next wait.
MemoryBlock CursorPayload(std::string_view record) {
  MemoryBlock payload = RecordFields::Payload(record, kCursorFixed);
  if (!payload || payload.Size() == kCursorFixed) return payload;
  const int32_t frames = payload.UInt16Value(0);
  if (frames < 1 || frames > ObjCursor::kFramesMax) return {};
  return payload;
}

}  // namespace

std::string ObjCursor::SaveEnc() const {
  MemoryBlock m = MemoryBlock::FromBytes(RecordFields::Encode(
      *this, kCursorFixed + FileName.size(), CursorFields<const ObjCursor>));
  m.SetString(kCursorFixed, FileName);
  return EncodingLib::EnSave(m);
}

bool ObjCursor::SavedIsWhole(std::string_view record) { return bool(CursorPayload(record)); }

std::string ObjCursor::SaveDec(std::string_view record) {
  const MemoryBlock payload = CursorPayload(record);
  if (!payload) return std::string(RecordBlock::kDamaged);
  RecordFields::Decode(*this, payload.Bytes(), kCursorFixed, CursorFields<ObjCursor>);
  FileName = TextEncodingLib::TecSetUTF8(payload.Bytes().substr(kCursorFixed));
  return "";
}
