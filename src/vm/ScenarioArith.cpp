#include "vm/ScenarioArith.h"

#include <cmath>
#include <limits>

#include "lib/Int32.h"

namespace ScenarioArith {

int32_t Add(int32_t x, int32_t y) { return Int32::Wrap(int64_t(x) + y); }
int32_t Sub(int32_t x, int32_t y) { return Int32::Wrap(int64_t(x) - y); }
int32_t Mul(int32_t x, int32_t y) { return Int32::Wrap(int64_t(x) * y); }
int32_t DivRound(int32_t x, int32_t y) { return Saturate(std::round(double(x) / double(y))); }
int32_t Div(int32_t x, int32_t y) { return Int32::Wrap(int64_t(x) / y); }
int32_t Mod(int32_t x, int32_t y) { return Int32::Wrap(int64_t(x) % y); }
int32_t Pow(int32_t x, int32_t y) { return Saturate(std::pow(double(x), double(y))); }

// The operands are integers, so a real result is never NaN (0 to a negative power is
// +infinity, which clamps).
int32_t Saturate(double v) {
  constexpr double lo = std::numeric_limits<int32_t>::min();
  constexpr double hi = std::numeric_limits<int32_t>::max();
  return int32_t(v < lo ? lo : v > hi ? hi : v);
}

}  // namespace ScenarioArith
