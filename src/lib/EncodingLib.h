#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/MemoryBlock.h"

// The program's own byte encodings: the save container around every state block, the string
// scramble of names and texts in files, and the five-byte base-100 integer of the bytecode.
namespace EncodingLib {

// The one-byte mask of the container key and the string scramble. Files written by every
// version depend on it: never change it.
inline constexpr uint8_t kScrambleMask = 0xA5;

// n + 8 bytes: the total length n + 8 and the byte sum of the payload (both 32-bit
// little-endian), then the payload XORed with (n AND mask).
std::string EnSave(const MemoryBlock& payload);
// The payload of a container as a little-endian buffer; none when the container is shorter
// than its head, holds no payload, its length field disagrees with its size, or its sum fails.
MemoryBlock EnLoad(std::string_view container);
// XORs every byte with (length AND mask): the same call scrambles and unscrambles.
std::string EnStr(std::string_view text);
// The same, in place.
void EnStrInPlace(std::string& text);
// Writes the value as five bytes of two decimal digits each (ten digits, high first).
// Negative values write 0.
void EnInt(MemoryBlock& block, size_t offset, int32_t value);
// Reads five base-100 bytes; a sum beyond the 32-bit range reads as 2,147,483,647.
int32_t DeInt(const MemoryBlock& block, size_t offset);

}  // namespace EncodingLib
