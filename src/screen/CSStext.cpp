#include "screen/CSStext.h"

#include <array>
#include <cstddef>

#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/EncodingLib.h"

namespace {

constexpr size_t kStyleRecordSize = 30;

// One number of the record: the field, its place and the range the record keeps.
struct StyleNumber {
  int32_t CSStext::*field;
  size_t at;
  RecordFields::Range range;
};

// The size is held in 16 bits too, from 1: the built-in cursor is drawn at the body's size
// when a save is loaded, and has no pixel to be drawn with at 0.
using R = RecordFields;
constexpr RecordFields::Range kSizeRange{1, R::kUInt16Range.high};
constexpr std::array<StyleNumber, 12> kStyleNumbers = {{
    {&CSStext::fSize, 0, kSizeRange},
    {&CSStext::fSpacing, 4, R::kInt16Range},
    {&CSStext::lHeight, 6, R::kUInt16Range},
    {&CSStext::fStyle, 16, R::kUInt8Range},
    {&CSStext::Dir, 18, R::kUInt8Range},
    {&CSStext::AlignH, 19, R::kUInt8Range},
    {&CSStext::AlignV, 20, R::kUInt8Range},
    {&CSStext::lBreak, 21, R::kUInt8Range},
    {&CSStext::pLeft, 22, R::kInt16Range},
    {&CSStext::pTop, 24, R::kInt16Range},
    {&CSStext::pRight, 26, R::kInt16Range},
    {&CSStext::pBottom, 28, R::kInt16Range},
}};

// Bytes 2 and 17 stay 0.
template <class Style> void StyleFields(Style& s, RecordFields& r) {
  for (const StyleNumber& n : kStyleNumbers) r.Number(n.at, n.range, s.*n.field);
  r.Color(8, s.fColor);
  r.Color(12, s.fShadow);
}

}  // namespace

int32_t CSStext::Kept(int32_t CSStext::*field, int64_t v) {
  for (const StyleNumber& n : kStyleNumbers) {
    if (n.field == field) return n.range.Clamp(v);
  }
  return int32_t(v);
}

std::string CSStext::SaveEnc() const {
  return EncodingLib::EnSave(MemoryBlock::FromBytes(
      RecordFields::Encode(*this, kStyleRecordSize, StyleFields<const CSStext>)));
}

bool CSStext::SavedIsWhole(std::string_view block) {
  CSStext probe;
  return probe.SaveDec(block).empty();
}

std::string CSStext::SaveDec(std::string_view block) {
  // A short payload would otherwise leave zeros in the fields it lacks.
  const MemoryBlock payload = RecordFields::Payload(block, kStyleRecordSize);
  if (!payload) return std::string(RecordBlock::kDamaged);
  RecordFields::Decode(*this, payload.Bytes(), kStyleRecordSize, StyleFields<CSStext>);
  return "";
}
