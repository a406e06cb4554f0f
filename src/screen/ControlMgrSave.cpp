// The menu buttons' visibility in a save.

#include "screen/ControlMgr.h"

#include <algorithm>
#include <cstddef>

#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/EncodingLib.h"

namespace {

constexpr size_t kVisibilityHead = 2;

// The unwrapped record; empty when the container fails or holds fewer entries than counted.
MemoryBlock VisibilityPayload(std::string_view record) {
  MemoryBlock payload = RecordFields::Payload(record, kVisibilityHead);
  if (!payload) return {};
  // A count of 5 needs a payload of at least 7 bytes; a longer one passes too.
  if (payload.UInt16Value(0) > payload.Size() - kVisibilityHead) return {};
  return payload;
}

}  // namespace

std::string ControlMgr::SaveEncode() const {
  MemoryBlock m(kVisibilityHead + MenB.size());
  m.SetUInt16(0, uint16_t(MenB.size()));
  for (size_t i = 0; i < MenB.size(); ++i) m.SetBoolean(kVisibilityHead + i, MenB[i].Vis);
  return EncodingLib::EnSave(m);
}

// Runs the very check SaveDecode makes, so a record can be tested before any button is changed.
bool ControlMgr::SavedIsWhole(std::string_view record) { return bool(VisibilityPayload(record)); }

std::string ControlMgr::SaveDecode(std::string_view record) {
  const MemoryBlock payload = VisibilityPayload(record);
  if (!payload) return std::string(RecordBlock::kDamaged);
  // The smaller count bounds both reads and writes: 5 entries for 3 buttons apply entries 0 to 2,
  // while 3 entries for 5 buttons leave buttons 3 and 4 as they were.
  const size_t n = std::min<size_t>(payload.UInt16Value(0), MenB.size());
  for (size_t i = 0; i < n; ++i) MenB[i].Vis = payload.BooleanValue(kVisibilityHead + i);
  return "";
}
