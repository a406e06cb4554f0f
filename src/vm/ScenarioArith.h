#pragma once

#include <cstdint>

// The scenario's integer arithmetic, shared by expressions and assignments: 32-bit two's
// complement that wraps; real results ("/" and "^") are truncated toward zero and clamped
// to the 32-bit range. Callers refuse a zero divisor before dividing.
namespace ScenarioArith {

int32_t Add(int32_t x, int32_t y);
int32_t Sub(int32_t x, int32_t y);
int32_t Mul(int32_t x, int32_t y);
// The real quotient taken to the nearest integer; halves go away from zero.
int32_t DivRound(int32_t x, int32_t y);
// The quotient truncated toward zero (INT_MIN \ -1 wraps to INT_MIN).
int32_t Div(int32_t x, int32_t y);
// The remainder with the sign of x.
int32_t Mod(int32_t x, int32_t y);
int32_t Pow(int32_t x, int32_t y);
// A real number truncated toward zero and clamped to the 32-bit range.
int32_t Saturate(double v);

}  // namespace ScenarioArith
