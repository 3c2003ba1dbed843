#pragma once

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <valarray>

#include "vantorel/gpu/backend.h"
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

inline Rgb transformed(const std::array<Rgb, 3>& rows, const Rgb& color) {
  return {dot(rows[0], color), dot(rows[1], color), dot(rows[2], color)};
}

inline Rgb white_balanced(const Rgb& color, double temperature, double tint) {
  const double x = 0.31271 - temperature * (temperature < 0 ? 0.1 : 0.05);
  const double y = 2.87 * x - 3 * x * x - 0.27509507 + tint * 0.05;
  const Rgb white =
      transformed({{{0.7328, 0.4296, -0.1624}, {-0.7036, 1.6975, 0.0061}, {0.0030, 0.0136, 0.9834}}},
                  {x / y, 1, (1 - x - y) / y});
  const Rgb cones = transformed({{{0.390405, 0.549941, 0.00892632},
                                  {0.0708416, 0.963172, 0.00135775},
                                  {0.0231082, 0.128021, 0.936245}}},
                                color);
  return clamped(transformed(
      {{{2.85847, -1.62879, -0.024891}, {-0.210182, 1.1582, 0.000324281}, {-0.041812, -0.118169, 1.06867}}},
      cones * Rgb{0.949237, 1.03542, 1.08728} / white));
}

/// A sampler's linear read of a cube whose entry k of n is centred at (k + 0.5) / n, held beyond the ends.
inline Rgb looked_up(int size, const std::function<Rgb(const Rgb& index)>& entry, const Rgb& color) {
  Rgb position = color * static_cast<double>(size) - 0.5;
  for (double& p : position) p = std::clamp(p, 0.0, size - 1.0);
  Rgb sum(3);
  for (int corner = 0; corner < 8; ++corner) {
    Rgb index(3);
    double weight = 1;
    for (int axis = 0; axis < 3; ++axis) {
      index[axis] = std::min(std::floor(position[axis]), size - 2.0) + (corner >> axis & 1);
      weight *= 1 - std::abs(position[axis] - index[axis]);
    }
    sum += entry(index) * weight;
  }
  return sum;
}

/// CUDA's samplers keep only eight bits of a position between two entries.
inline float table_tolerance() { return backend::kind() == backend::Kind::cuda ? 2e-3f : 5e-5f; }

inline double srgb_decoded(double v) { return v > 0.04045 ? std::pow((v + 0.055) / 1.055, 2.4) : v / 12.92; }
inline double srgb_encoded(double v) {
  return v > 0.0031308 ? 1.055 * std::pow(v, 1 / 2.4) - 0.055 : 12.92 * v;
}

/// CIE L*a*b* of an sRGB-encoded colour, under D65.
inline Rgb lab_of(const Rgb& color) {
  const Rgb xyz = transformed({{{41.24, 35.76, 18.05}, {21.26, 71.52, 7.22}, {1.93, 11.92, 95.05}}},
                              color.apply(srgb_decoded)) /
                  Rgb{95.047, 100, 108.883};
  const Rgb f = xyz.apply([](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; });
  return {116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
}

/// The sRGB-encoded colour of CIE L*a*b*, clipped to 0 to 1.
inline Rgb rgb_of_lab(const Rgb& lab) {
  const double fy = (lab[0] + 16) / 116;
  const Rgb f{fy + lab[1] / 500, fy, fy - lab[2] / 200};
  const Rgb xyz = f.apply([](double v) {
    return v * v * v > 0.008856 ? v * v * v : (v - 16.0 / 116) / 7.787;
  }) * Rgb{0.95047, 1, 1.08883};
  return clamped(
      transformed({{{3.2406, -1.5372, -0.4986}, {-0.9689, 1.8758, 0.0415}, {0.0557, -0.2040, 1.0570}}}, xyz)
          .apply(srgb_encoded));
}

/// The picture with its colours changed and its alpha kept.
inline Picture recolored(const Picture& picture, const std::function<Rgb(const Rgb&)>& change) {
  return picture.map([&](Pixel pixel) { return pixel_of(change(rgb_of(pixel)), pixel.a); });
}

/// Every combination of awkward but finite channel values.
inline Picture extreme_picture() {
  static constexpr float levels[] = {-FLT_MAX, -2, 0, 1, 70000, FLT_MAX};
  constexpr int count = std::size(levels);
  return {count * count, count, [](int x, int y) {
            return Pixel{levels[x % count], levels[x / count], levels[y], x % 2 == 0 ? 1.0f : 0.0f};
          }};
}

/// Checks a stage against a formula, on colours that reach beyond black and white, and checks that no finite
/// input overflows it.
inline ::testing::AssertionResult follows(Kernel& stage, const std::function<Rgb(const Rgb&)>& formula,
                                          float tolerance = 2e-5f) {
  const Picture source = random_picture(17, 9, -0.2f, 1.2f);
  const auto verdict = is_near(render_in_place(stage, source), recolored(source, formula), tolerance);
  return verdict ? is_finite(render_in_place(stage, extreme_picture())) : verdict;
}

}  // namespace vantorel::testing::model
