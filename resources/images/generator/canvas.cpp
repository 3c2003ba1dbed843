#include "canvas.h"

namespace vantorel::artwork {

void Canvas::dab(Point centre, Brush brush) {
  const float reach = brush.radius + brush.softness;
  paint(centre, reach, [&](Point offset) {
    return brush.level * smoothstep(reach, brush.radius - brush.softness, length(offset));
  });
}

Png Canvas::to_patch() const {
  const float fade_width = std::max(1.5f, width_ / 32.0f);
  return encode_png(width_, height_, PixelLayout::rgb, [&](int y, std::span<Pixel> row) {
    for (int x = 0; x < width_; ++x) {
      const float fade = smoothstep(0, fade_width, std::min({x, y, width_ - 1 - x, height_ - 1 - y}));
      // The damage kernel weights a patch by its own luma. The root undoes that, and keeps soft edges soft.
      row[x] = to_pixel(grey(255 * std::sqrt(at(x, y) * fade)), 1);
    }
  });
}

}  // namespace vantorel::artwork
