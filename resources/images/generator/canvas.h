#pragma once

#include <vector>

#include "geometry.h"
#include "png_encoder.h"

namespace vantorel::artwork {

/// A round brush.
struct Brush {
  float radius = 1;
  float softness = 0.7f;  ///< How far the edge fades to either side of the radius.
  float level = 1;
};

/// A grey image, black at first, with levels from 0 to 1. Where marks overlap, the lighter one stays.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height), levels_(width * height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Point centre() const { return {width_ / 2.0f, height_ / 2.0f}; }
  float at(int x, int y) const { return levels_[y * width_ + x]; }

  /// Asks `level_at` for each pixel within `reach` of `centre`, giving it the pixel's offset from there.
  template <class Shape>
  void paint(Point centre, float reach, const Shape& level_at) {
    const auto bound = [](float position, int size) {
      return std::clamp(static_cast<int>(position), 0, size);
    };
    for (int y = bound(centre.y - reach, height_); y < bound(centre.y + reach + 1, height_); ++y) {
      for (int x = bound(centre.x - reach, width_); x < bound(centre.x + reach + 1, width_); ++x) {
        float& level = levels_[y * width_ + x];
        level = std::max(level, level_at(pixel_centre(x, y) - centre));
      }
    }
  }

  void dab(Point centre, Brush brush);

  /// The marks as a damage patch. They fade to black at the border, so the patch's outline never shows.
  Png to_patch() const;

 private:
  int width_;
  int height_;
  std::vector<float> levels_;
};

}  // namespace vantorel::artwork
