#include "files/PrPlayer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "files/RecordBlock.h"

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
  std::array<std::string, 4> fields;
  size_t at = 0;
  for (std::string& field : fields) {
    if (at > text.size()) break;
    const size_t end = std::min(text.find(kSeparator, at), text.size());
    field = text.substr(at, end - at);
    at = end + 1;
  }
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
