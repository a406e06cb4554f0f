/*
 * Round-trips an optional name through a record container, its leading byte telling no name from
 * an empty one.
 */
#include "files/LoadBufferRecord.h"

#include "files/RecordBlock.h"

namespace LoadBufferRecord {

namespace {
constexpr uint8_t kEmpty = 0;
constexpr uint8_t kHeld = 1;
}  // namespace

std::string Encode(const std::optional<std::string>& name) {
  RecordBlock b;
  b.PutUInt8(name ? kHeld : kEmpty);
  if (name) b.PutBytes(*name);
  return b.Wrap();
}

bool Decode(std::string_view container, std::optional<std::string>& name) {
  RecordBlock b = RecordBlock::Unwrap(container);
  const uint8_t held = b.ReadUInt8();
  std::string text = b.ReadRest();
  // Flag 1 with no text passes and gives a present but empty name; flag 0 with text fails.
  if (!b.Ok() || held > kHeld || (held == kEmpty && !text.empty())) return false;
  name.reset();
  if (held == kHeld) name = std::move(text);
  return true;
}

}  // namespace LoadBufferRecord
