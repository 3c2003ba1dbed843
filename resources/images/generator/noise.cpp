/*
 * Sums octaves of value noise; a corner's value depends only on the seed and its index, so
 * neighbouring cells agree along their shared edge.
 */
#include "noise.h"

namespace vantorel::artwork {
namespace {

// Eases between random values at the whole coordinates.
float value_noise(std::uint64_t seed, Point point) {
  const Point cell{std::floor(point.x), std::floor(point.y)};
  const auto corner = [&](std::int64_t right, std::int64_t down) {
    // Rows lie 2^24 indices apart, so columns closer than that never collide: column 6 of row 2
    // gets 6 + 2 * 16777216 = 33554438.
    constexpr std::int64_t row_stride = 1 << 24;
    const auto index =
        static_cast<std::int64_t>(cell.x) + right + (static_cast<std::int64_t>(cell.y) + down) * row_stride;
    return to_fraction(scramble(seed + static_cast<std::uint64_t>(index)));
  };
  const float across = smoothstep(0, 1, point.x - cell.x);
  const float upper = mix(corner(0, 0), corner(1, 0), across);
  const float lower = mix(corner(0, 1), corner(1, 1), across);
  return 2 * mix(upper, lower, smoothstep(0, 1, point.y - cell.y)) - 1;
}

}  // namespace

float Noise::operator()(Point point) const {
  float sum = 0;
  float total_weight = 0;
  float weight = 1;
  for (int octave = 0; octave < octaves_; ++octave) {
    sum += weight * value_noise(scramble(seed_ + octave), point * (frequency_ / weight));
    total_weight += weight;
    weight /= 2;
  }
  // Brings the sum back into -1 to 1: three octaves weigh 1 + 0.5 + 0.25 = 1.75.
  return sum / total_weight;
}

}  // namespace vantorel::artwork
