/*
 * Turns the message-text settings, and apart from them the speakers' colours, into save containers
 * and back through RecordBlock. Both decoders fill a local copy first and replace the live values
 * only once the whole block has been read. A font name, whether set or loaded, goes through
 * FontSetFromUTF8, which matches it against the installed fonts.
 */
#include "files/PrText.h"

#include "files/RecordBlock.h"
#include "lib/FontsLib.h"

namespace {

using LineColours = std::map<std::string, platform::Color>;

// The colours of a LineColEnc container; false when it is damaged.
bool ReadLineCol(std::string_view container, LineColours& colours) {
  RecordBlock b = RecordBlock::Unwrap(container);
  const uint16_t count = b.ReadUInt16();
  // Testing Ok() ends the loop at the first short read, so a count of 65535 over two entries stops
  // in the third pass.
  for (uint16_t k = 0; k < count && b.Ok(); ++k) {
    std::string name = b.ReadBytes(b.ReadUInt16());
    const platform::Color colour = b.ReadColor();
    colours.insert_or_assign(std::move(name), colour);
  }
  return b.Ok();
}

}  // namespace

PrText::PrText() { FontSetFromUTF8(""); }

std::string PrText::FindInstalled(std::string_view name) {
  std::string found;
  for (int i = 0; i < FontsLib::FontCount(); ++i) {
    std::string family = FontsLib::FontCnvUTF8(i);
    if (!family.empty() && family == name) found = std::move(family);
  }
  return found;
}

void PrText::FontSetFromUTF8(std::string_view wanted) {
  // Set first, so that each way out below leaves a valid name; `wanted` must therefore not be a
  // view of FontFace itself.
  FontFace = kDefaultFont;
  if (wanted.empty() || FontsLib::FontCount() == 0) return;
  std::string found = FindInstalled(wanted);
  if (!found.empty()) FontFace = std::move(found);
}

std::string PrText::SaveEnc() const {
  RecordBlock b;
  b.PutBoolean(FontBold);
  b.PutUInt8(TextSpeed);
  b.PutUInt16(HeadMode);
  b.PutBoolean(Indent);
  b.PutZeros(1);
  for (int32_t e : MesEfx) b.PutUInt16(e);
  b.PutZeros(2);
  b.PutColor(BackLogColor);
  b.PutColor(BackLogShadow);
  const std::string& font = GetFont();
  // Lengths count UTF-8 bytes, not characters: the default font's 8 characters are stored as 14.
  // Both lengths precede both texts, and SaveDec reads in this same order.
  b.PutUInt16(int64_t(font.size()));
  b.PutUInt16(int64_t(Wrap.size()));
  b.PutBytes(font);
  b.PutBytes(Wrap);
  return b.Wrap();
}

std::string PrText::SaveDec(std::string_view block) {
  RecordBlock b = RecordBlock::Unwrap(block);
  PrText r = *this;
  r.FontBold = b.ReadBoolean();
  r.TextSpeed = b.ReadUInt8();
  r.HeadMode = b.ReadUInt16();
  r.Indent = b.ReadBoolean();
  b.Skip(1);
  for (int32_t& e : r.MesEfx) e = b.ReadUInt16();
  b.Skip(2);
  r.BackLogColor = b.ReadColor();
  r.BackLogShadow = b.ReadColor();
  const uint16_t fontLength = b.ReadUInt16();
  const uint16_t wrapLength = b.ReadUInt16();
  const std::string font = b.ReadBytes(fontLength);
  r.Wrap = b.ReadBytes(wrapLength);
  if (!b.Ok()) return std::string(RecordBlock::kDamaged);
  // Looked up only after the Ok() test; a saved font that is not installed here becomes the
  // default name.
  r.FontSetFromUTF8(font);
  *this = std::move(r);
  return "";
}

std::string PrText::LineColEnc() const {
  RecordBlock b;
  b.PutUInt16(int64_t(LineCol.size()));
  for (const auto& [name, colour] : LineCol) {
    b.PutUInt16(int64_t(name.size()));
    b.PutBytes(name);
    b.PutColor(colour);
  }
  return b.Wrap();
}

std::string PrText::LineColDec(std::string_view container) {
  LineColours colours;
  if (!ReadLineCol(container, colours)) return std::string(RecordBlock::kDamaged);
  LineCol = std::move(colours);
  return "";
}

bool PrText::LineColIsWhole(std::string_view container) {
  LineColours colours;
  return ReadLineCol(container, colours);
}
