#pragma once

#include <algorithm>

#include "vantorel/gpu/texture.h"

namespace vantorel {

/// Rounds down, but never below one pixel.
inline std::size_t scaled_extent(std::size_t extent, float scale) {
  return static_cast<std::size_t>(std::max(1.0F, static_cast<float>(extent) * scale));
}

/// A picture for the passes of one run, with the shape of another.
inline Texture make_scratch(CommandQueue queue, const Texture& like, float scale = 1,
                            TextureDesc::PixelFormat format = TextureDesc::PixelFormat::rgba16float) {
  return TextureDesc{.width = scaled_extent(like->get_width(), scale),
                     .height = scaled_extent(like->get_height(), scale),
                     .pixel_format = format,
                     .mem_flags = TextureDesc::device_only}
      .make(queue);
}

}  // namespace vantorel
