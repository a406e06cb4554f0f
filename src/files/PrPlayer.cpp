#include "files/PrPlayer.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "files/RecordBlock.h"
#include "lib/StringLib.h"

namespace {

constexpr char kSeparator = '\x03';

// The name without the separator: one inside a name would shift every later name of the
// block by one field when it is read back.
std::string Field(std::string name) {
  std::erase(name, kSeparator);
  return name;
}

// The first four fields of the text split at the separator; missing fields are empty.
std::array<std::string, 4> SplitNames(std::string_view text) {
  const std::vector<std::string_view> pieces = StringLib::SplitFields(text, kSeparator);
  std::array<std::string, 4> fields;
  for (size_t i = 0; i < fields.size() && i < pieces.size(); ++i) fields[i] = pieces[i];
  return fields;
}

}  // namespace

std::string PrPlayer::Replace(std::string_view text) const {
  if (!Replaceable) return std::string(text);
  return FstName.GetReplaced(LstName.GetReplaced(text));
}

std::string PrPlayer::SaveEnc() const {
  RecordBlock b;
  b.PutBoolean(Replaceable);
  b.PutZeros(1);
  b.PutBytes(Field(LstName.Origin) + kSeparator + Field(FstName.Origin) + kSeparator +
             Field(LstName.Value) + kSeparator + Field(FstName.Value));
  return b.Wrap();
}

std::string PrPlayer::SaveDec(std::string_view block) {
  RecordBlock b = RecordBlock::Unwrap(block);
  const bool replaceable = b.ReadBoolean();
  b.Skip(1);
  const std::string names = b.ReadRest();
  if (!b.Ok()) return std::string(RecordBlock::kDamaged);
  std::array<std::string, 4> f = SplitNames(names);
  LstName.Origin = std::move(f[0]);
  FstName.Origin = std::move(f[1]);
  LstName.Value = std::move(f[2]);
  FstName.Value = std::move(f[3]);
  Replaceable = replaceable;
  return "";
}
