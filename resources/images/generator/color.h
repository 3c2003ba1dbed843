#pragma once

#include <cstdint>

#include "geometry.h"

namespace vantorel::artwork {

/// Display-encoded, from 0 to 255.
struct Color {
  float red = 0;
  float green = 0;
  float blue = 0;
};

inline Color mix(Color a, Color b, float share) {
  return {mix(a.red, b.red, share), mix(a.green, b.green, share), mix(a.blue, b.blue, share)};
}

inline Color grey(float level) { return {level, level, level}; }

/// The alpha is not premultiplied. Resampling and blurring mix in the colour of transparent pixels too, so
/// that colour must continue the one beside it.
struct Pixel {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t alpha = 0;
};

inline Pixel to_pixel(Color color, float opacity) {
  const auto sample = [](float level) {
    return static_cast<std::uint8_t>(std::clamp(level + 0.5f, 0.0f, 255.0f));
  };
  return {sample(color.red), sample(color.green), sample(color.blue), sample(255 * opacity)};
}

}  // namespace vantorel::artwork
