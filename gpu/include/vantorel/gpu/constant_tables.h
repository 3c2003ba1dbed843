#pragma once

#include <array>
#include <span>

#include "vantorel/gpu/memory.h"

// Small tables that depend only on settings, such as the weights of a blur. Each is uploaded once for each
// queue and content, and kept for as long as it is among the most recently asked for. Kernels only read them.
namespace vantorel {

Memory constant_table(CommandQueue queue, std::span<const std::byte> bytes);

template <class T, std::size_t Extent>
Memory constant_table(CommandQueue queue, std::span<const T, Extent> values) {
  return constant_table(queue, std::span<const std::byte>(std::as_bytes(values)));
}

/// A float texture of one pixel.
Texture constant_pixel(CommandQueue queue, const std::array<float, 4>& colour);

}  // namespace vantorel
