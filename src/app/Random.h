#pragma once

#include <cstdint>
#include <random>

// The program's shared random generator.
class Random {
 public:
  Random() : engine_(std::random_device{}()) {}
  explicit Random(uint32_t seed) : engine_(seed) {}

  // A uniform whole number from 0 to n - 1; 0 when n is below 1.
  int32_t LessThan(int64_t n) {
    if (n < 1) return 0;
    return int32_t(std::uniform_int_distribution<int64_t>(0, n - 1)(engine_));
  }

 private:
  std::mt19937 engine_;
};
