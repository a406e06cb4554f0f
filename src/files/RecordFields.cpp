#include "files/RecordFields.h"

#include "lib/EncodingLib.h"

RecordFields RecordFields::Writer(size_t size) { return RecordFields(MemoryBlock(size), false); }

MemoryBlock RecordFields::Payload(std::string_view container, size_t fixed) {
  MemoryBlock payload = EncodingLib::EnLoad(container);
  if (payload.Size() < fixed) return {};
  return payload;
}

RecordFields RecordFields::Reader(std::string_view bytes, size_t size) {
  MemoryBlock block(size);
  block.SetString(0, bytes.substr(0, size));
  return RecordFields(std::move(block), true);
}
