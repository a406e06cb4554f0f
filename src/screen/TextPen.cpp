#include "screen/TextPen.h"

#include <cstddef>

#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/EncodingLib.h"

namespace {

constexpr size_t kPenFixed = 6;

template <class Pen> void PenFields(Pen& p, RecordFields& r) {
  r.Color(0, p.Color);
  r.Int16(4, p.Size);
}

}  // namespace

void TextPen::Put(TextSequence& seq, const std::optional<TextPen>& pen, const CSStext& style) {
  const TextPen put = pen.value_or(Of(style));
  seq.TmpColor = put.Color;
  seq.TmpSize = put.Size;
}

std::string TextPen::SaveEnc() const {
  return EncodingLib::EnSave(
      MemoryBlock::FromBytes(RecordFields::Encode(*this, kPenFixed, PenFields<const TextPen>)));
}

bool TextPen::SavedIsWhole(std::string_view record) {
  return bool(RecordFields::Payload(record, kPenFixed));
}

std::string TextPen::SaveDec(std::string_view record) {
  const MemoryBlock payload = RecordFields::Payload(record, kPenFixed);
  if (!payload) return std::string(RecordBlock::kDamaged);
  RecordFields::Decode(*this, payload.Bytes(), kPenFixed, PenFields<TextPen>);
  return "";
}
