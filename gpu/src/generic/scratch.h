#pragma once

#include <algorithm>

#include "vantorel/gpu/texture.h"

namespace vantorel::impl {

/// Rounds down, but never below one pixel.
inline std::size_t scaled_extent(std::size_t extent, float scale) {
  return static_cast<std::size_t>(std::max(1.0F, static_cast<float>(extent) * scale));
}

/// A half-float picture for the passes of one run.
inline Texture make_scratch(CommandQueue queue, const Texture& like, float scale = 1) {
  return TextureDesc{.width = scaled_extent(like->get_width(), scale),
                     .height = scaled_extent(like->get_height(), scale),
                     .pixel_format = TextureDesc::PixelFormat::rgba16float,
                     .mem_flags = TextureDesc::device_only}
      .make(queue);
}

}  // namespace vantorel::impl
