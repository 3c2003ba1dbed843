#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <valarray>

#include "vantorel/testing/device.h"

// Colour arithmetic in double precision, for working out what the per-pixel stages should give.
namespace vantorel::testing::model {

using Rgb = std::valarray<double>;

inline Rgb rgb_of(const Pixel& pixel) { return {pixel.r, pixel.g, pixel.b}; }

inline Pixel pixel_of(const Rgb& color, float alpha = 1) {
  return {static_cast<float>(color[0]), static_cast<float>(color[1]), static_cast<float>(color[2]), alpha};
}

inline double dot(const Rgb& left, const Rgb& right) { return (left * right).sum(); }
inline Rgb mix(const Rgb& from, const Rgb& to, double weight) { return from + (to - from) * weight; }
inline Rgb clamped(const Rgb& color) {
  return color.apply([](double value) { return std::clamp(value, 0.0, 1.0); });
}

inline double luma_601(const Rgb& color) { return dot(color, {0.299, 0.587, 0.114}); }
inline double luma_709(const Rgb& color) { return dot(color, {0.2125, 0.7154, 0.0721}); }

inline double smoothstep(double position) {
  const double t = std::clamp(position, 0.0, 1.0);
  return 3 * t * t - 2 * t * t * t;
}

/// The colour moved to another luma, and then desaturated into the range 0 to 1.
inline Rgb with_luma(const Rgb& original, double luma) {
  Rgb color = original + (luma - luma_601(original));
  const double lowest = color.min();
  const double highest = color.max();
  if (lowest < 0) color = luma + (color - luma) * luma / (luma - lowest);
  if (highest > 1) color = luma + (color - luma) * (1 - luma) / (highest - luma);
  return color;
}

/// The Normal blend over an opaque base, in which the opacity acts twice.
inline Rgb blend_normal(const Rgb& base, const Rgb& top, double opacity) {
  return mix(base, clamped(mix(base, top, opacity)), std::clamp(opacity, 0.0, 1.0));
}

/// Every combination of awkward but finite channel values.
inline Picture extreme_picture() {
  static constexpr float levels[] = {-FLT_MAX, -2, 0, 1, 70000, FLT_MAX};
  constexpr int count = std::size(levels);
  return {count * count, count, [](int x, int y) {
            return Pixel{levels[x % count], levels[x / count], levels[y], x % 2 == 0 ? 1.0f : 0.0f};
          }};
}

}  // namespace vantorel::testing::model
