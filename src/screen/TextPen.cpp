#include "screen/TextPen.h"

#include <cstddef>

#include "files/RecordBlock.h"
#include "files/RecordFields.h"
#include "lib/EncodingLib.h"

namespace {

constexpr size_t kPenFixed = 6;

// The size is unsigned, as a style's size is: 1 to 65,535 are sizes a page is drawn at. An
// earlier release wrote the same bits signed, so its sizes of 32,768 and more read back right.
template <class Pen> void PenFields(Pen& p, RecordFields& r) {
  r.Color(0, p.Color);
  r.UInt16(4, p.Size);
}

// The pen a record holds, if it unwraps and its size is one a style keeps; at size 0 the page
// would be drawn without a pixel.
std::optional<TextPen> Saved(std::string_view record) {
  const MemoryBlock payload = RecordFields::Payload(record, kPenFixed);
  if (!payload) return std::nullopt;
  TextPen pen;
  RecordFields::Decode(pen, payload.Bytes(), kPenFixed, PenFields<TextPen>);
  if (CSStext::Kept(&CSStext::fSize, pen.Size) != pen.Size) return std::nullopt;
  return pen;
}

}  // namespace

void TextPen::Put(TextSequence& seq, const std::optional<TextPen>& pen, const CSStext& style) {
  const TextPen put = pen.value_or(Of(style));
  seq.TmpColor = put.Color;
  seq.TmpSize = put.Size;
}

// A body whose style was never given a size (0) is written as the smallest size there is, so
// that every record written is one a load takes.
std::string TextPen::SaveEnc() const {
  const TextPen kept{Color, CSStext::Kept(&CSStext::fSize, Size)};
  return EncodingLib::EnSave(
      MemoryBlock::FromBytes(RecordFields::Encode(kept, kPenFixed, PenFields<const TextPen>)));
}

bool TextPen::SavedIsWhole(std::string_view record) { return Saved(record).has_value(); }

std::string TextPen::SaveDec(std::string_view record) {
  const std::optional<TextPen> saved = Saved(record);
  if (!saved) return std::string(RecordBlock::kDamaged);
  *this = *saved;
  return "";
}
