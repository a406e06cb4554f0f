#pragma once

#include <cstdint>

// Integers as the scenario keeps them: 32-bit two's complement that wraps. Intermediates are
// exact in 64 bits and the result keeps the low 32, so no overflow is undefined behaviour.
namespace Int32 {

inline int32_t Wrap(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }
inline int32_t Add(int32_t x, int32_t y) { return Wrap(int64_t(x) + y); }
inline int32_t Sub(int32_t x, int32_t y) { return Wrap(int64_t(x) - y); }

}  // namespace Int32
