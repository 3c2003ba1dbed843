#pragma once

#include <cstdint>
#include <string_view>

#include "vantorel/core/hash.h"

namespace vantorel::artwork {

/// The SplitMix64 finaliser: every bit of the result depends on every bit of the argument.
constexpr std::uint64_t scramble(std::uint64_t bits) {
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
  return bits ^ (bits >> 31);
}

/// From 0 up to, but not including, 1.
constexpr float to_fraction(std::uint64_t bits) { return static_cast<float>(bits >> 40) * 0x1p-24f; }

/// Seeded random numbers. The standard distributions would give other images with another library. For the
/// same reason no expression draws twice, except in a braced list, whose order is fixed.
class Random {
 public:
  explicit Random(std::string_view seed) : state_(string_hash(seed)) {}

  std::uint64_t next() { return scramble(state_ += 0x9e3779b97f4a7c15); }
  float uniform(float low, float high) { return low + (high - low) * to_fraction(next()); }
  /// Includes both ends.
  int integer(int low, int high) { return low + static_cast<int>(next() % (high - low + 1)); }
  bool chance(float probability) { return to_fraction(next()) < probability; }

 private:
  std::uint64_t state_;
};

}  // namespace vantorel::artwork
