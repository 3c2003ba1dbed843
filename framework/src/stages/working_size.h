#pragma once

#include <algorithm>

#include "vantorel/gpu/texture.h"

namespace vantorel {

/// A texture for a stage's masks and blurs: the source's shape at no more than `basic_size` lines, so that
/// the effect looks the same, and costs about the same, at every resolution.
inline Texture make_working_texture(CommandQueue queue, const Texture& source, float basic_size,
                                    TextureDesc::PixelFormat format = TextureDesc::PixelFormat::rgba32float) {
  const float scale = std::min(basic_size / source->get_height(), 1.0f);
  const auto reduce = [scale](std::size_t extent) {
    return static_cast<std::size_t>(std::max(1.0f, extent * scale));
  };
  return TextureDesc{.width = reduce(source->get_width()),
                     .height = reduce(source->get_height()),
                     .pixel_format = format,
                     .mem_flags = TextureDesc::device_only}
      .make(queue);
}

}  // namespace vantorel
