#pragma once

#include <algorithm>

#include "vantorel/gpu/scratch.h"

namespace vantorel {

/// A texture for a stage's masks and blurs: the source's shape at no more than `basic_size` lines, so that
/// the effect looks the same, and costs about the same, at every resolution.
inline Texture make_working_texture(CommandQueue queue, const Texture& source, float basic_size) {
  return make_scratch(queue, source, std::min(basic_size / source->get_height(), 1.0f),
                      TextureDesc::PixelFormat::rgba32float);
}

}  // namespace vantorel
