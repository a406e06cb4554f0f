#include "files/RecordFields.h"

RecordFields RecordFields::Writer(size_t size) { return RecordFields(MemoryBlock(size), false); }

RecordFields RecordFields::Reader(std::string_view bytes, size_t size) {
  MemoryBlock block(size);
  block.SetString(0, bytes.substr(0, size));
  return RecordFields(std::move(block), true);
}
