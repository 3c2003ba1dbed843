#pragma once

#include <algorithm>

#include "vantorel/gpu/scratch_pool.h"

// Textures and buffers that a stage makes for its own use. They come from the queue's pool and go back to it
// when their last holder lets go, so they hold whatever their previous user left.
namespace vantorel {

/// Rounds down, but never below one pixel.
inline std::size_t scaled_extent(std::size_t extent, float scale) {
  return static_cast<std::size_t>(std::max(1.0F, static_cast<float>(extent) * scale));
}

inline Texture make_scratch(CommandQueue queue, const TextureDesc& desc) {
  return ScratchPool::instance().texture(queue, desc);
}

/// What a picture for the passes of one run is, with the shape of another.
inline TextureDesc scratch_desc(const Texture& like, float scale = 1,
                                TextureDesc::PixelFormat format = TextureDesc::PixelFormat::rgba16float) {
  return TextureDesc{.width = scaled_extent(like->get_width(), scale),
                     .height = scaled_extent(like->get_height(), scale),
                     .pixel_format = format,
                     .mem_flags = TextureDesc::device_only};
}

/// A picture for the passes of one run, with the shape of another.
inline Texture make_scratch(CommandQueue queue, const Texture& like, float scale = 1,
                            TextureDesc::PixelFormat format = TextureDesc::PixelFormat::rgba16float) {
  return make_scratch(queue, scratch_desc(like, scale, format));
}

/// A texture of exactly another's description.
inline Texture make_scratch_like(CommandQueue queue, const Texture& like) {
  return make_scratch(queue, like->get_desc());
}

inline Memory make_scratch_memory(CommandQueue queue, std::size_t length,
                                  int mem_flags = TextureDesc::device_only) {
  return ScratchPool::instance().memory(queue, length, mem_flags);
}

/// A buffer that holds a copy of host bytes, which may be released as soon as it returns.
inline Memory make_scratch_memory(CommandQueue queue, const void* bytes, std::size_t length) {
  Memory memory = make_scratch_memory(queue, length, TextureDesc::read_write);
  memory->write(bytes, length);
  return memory;
}

}  // namespace vantorel
