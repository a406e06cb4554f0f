#include "screen/TextSequence.h"

#include "files/RecordBlock.h"
#include "lib/KernelLib.h"
#include "lib/MemoryBlock.h"
#include "lib/TextEncodingLib.h"

namespace {

// A character's record: its fixed part, then the ruby.
constexpr size_t kFixed = 26;
// Room for the longest UTF-8 character.
constexpr size_t kTextSlot = 4;
// The record length is 16 bits wide.
constexpr size_t kMaxRuby = 0xFFFF - kFixed;

// The ruby cut to what a record can hold, at a character boundary so the saved text stays
// valid UTF-8. No real ruby comes near the limit.
std::string_view StorableRuby(std::string_view ruby) {
  if (ruby.size() <= kMaxRuby) return ruby;
  size_t n = kMaxRuby;
  while (n > 0 && (uint8_t(ruby[n]) & 0xC0) == 0x80) --n;
  return ruby.substr(0, n);
}

MemoryBlock EncodeChar(const StyledChar& c) {
  // A character never exceeds its slot; anything longer set by hand is cut so the length
  // byte always describes what the slot holds.
  const std::string_view text = std::string_view(c.Text).substr(0, kTextSlot);
  const std::string_view ruby = StorableRuby(c.RbStr);
  MemoryBlock r = KernelLib::Alloc(int64_t(kFixed + ruby.size()));
  r.SetUInt16(0, uint16_t(kFixed + ruby.size()));
  r.SetUInt8(2, uint8_t(text.size()));
  r.SetString(4, text);
  r.SetInt32(8, c.TextSize);
  r.SetColor(12, c.tColor);
  r.SetColor(16, c.tShadow);
  r.SetUInt8(20, uint8_t(c.tStyle));
  r.SetUInt16(22, uint16_t(c.RbLen));
  r.SetUInt16(24, uint16_t(ruby.size()));
  r.SetString(kFixed, ruby);
  return r;
}

// True when the record at `at` lies inside the buffer and holds what its fields announce. A
// length below the fixed part (0 above all, which would never move on) or past the end is
// damage, as is a text longer than its slot or a ruby longer than its record.
bool RecordFits(const MemoryBlock& b, size_t at) {
  const size_t length = b.UInt16Value(at);
  return length >= kFixed && b.Has(at, length) && b.UInt8Value(at + 2) <= kTextSlot &&
         kFixed + b.UInt16Value(at + 24) <= length;
}

StyledChar DecodeChar(const MemoryBlock& b, size_t at) {
  StyledChar c;
  c.Text = TextEncodingLib::TecSetUTF8(b.StringValue(at + 4, b.UInt8Value(at + 2)));
  c.TextSize = b.Int32Value(at + 8);
  c.tColor = b.ColorValue(at + 12);
  c.tShadow = b.ColorValue(at + 16);
  c.tStyle = b.UInt8Value(at + 20);
  c.RbLen = b.UInt16Value(at + 22);
  c.RbStr = TextEncodingLib::TecSetUTF8(b.StringValue(at + kFixed, b.UInt16Value(at + 24)));
  return c;
}

}  // namespace

std::string TextSequence::SaveEncode() const {
  std::string out;
  for (const StyledChar& c : Char) out += EncodeChar(c).Bytes();
  return out;
}

std::string TextSequence::SaveDecode(std::string_view saved) {
  const MemoryBlock b = MemoryBlock::FromBytes(saved);
  std::vector<StyledChar> chars;
  for (size_t at = 0; at < b.Size(); at += b.UInt16Value(at)) {
    if (!RecordFits(b, at)) return std::string(RecordBlock::kDamaged);
    chars.push_back(DecodeChar(b, at));
  }
  Char = std::move(chars);
  return "";
}
