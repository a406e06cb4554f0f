#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "lib/EncodingLib.h"
#include "lib/MemoryBlock.h"

// Every way a record's save block can arrive damaged: each shorter prefix of the container;
// each payload shorter than `wholePayload` bytes in a sound container, which only the record's
// own bounds can catch; and the container with one payload byte changed, which the sum catches.
inline std::vector<std::string> DamagedBlocks(const std::string& container, size_t wholePayload) {
  std::vector<std::string> out;
  for (size_t n = 0; n < container.size(); ++n) out.push_back(container.substr(0, n));
  const MemoryBlock payload = EncodingLib::EnLoad(container);
  for (size_t n = 0; n < wholePayload; ++n) {
    out.push_back(EncodingLib::EnSave(MemoryBlock::FromBytes(payload.Bytes().substr(0, n))));
  }
  std::string flipped = container;
  flipped.back() = char(flipped.back() ^ 0x10);
  out.push_back(flipped);
  return out;
}
