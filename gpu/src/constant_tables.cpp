/*
 * Shares small constant buffers and one-pixel textures through two caches, looked up by queue and
 * by content, so that callers with equal data can get the same object.
 */
#include "vantorel/gpu/constant_tables.h"

#include <array>

#include "vantorel/gpu/resource_cache.h"

namespace vantorel {
namespace {

/// Enough for the tables of every stage of a few queues at once.
constexpr std::size_t cached_tables = 256;
constexpr std::size_t cached_pixels = 16;

using Bytes = std::vector<std::byte>;
using Colour = std::array<float, 4>;

ResourceCache<Bytes, MemoryHolder>& tables() {
  static ResourceCache<Bytes, MemoryHolder> cache(cached_tables);
  return cache;
}

ResourceCache<Colour, TextureHolder>& pixels() {
  static ResourceCache<Colour, TextureHolder> cache(cached_pixels);
  return cache;
}

}  // namespace

Memory constant_table(CommandQueue queue, std::span<const std::byte> bytes) {
  // The key owns a copy of the bytes, so a later lookup does not depend on the caller's span.
  return tables().get(queue, Bytes(bytes.begin(), bytes.end()),
                      [&] { return MemoryHolder::Make(queue, bytes.data(), bytes.size()); });
}

Texture constant_pixel(CommandQueue queue, const Colour& colour) {
  // The type stays 2-D, whereas `type_for` would make this size a 1-D texture.
  return pixels().get(queue, colour,
                      [&] { return TextureDesc{.width = 1, .height = 1}.make(queue, colour.data()); });
}

}  // namespace vantorel
