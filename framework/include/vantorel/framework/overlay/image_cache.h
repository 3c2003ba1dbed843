#pragma once

#include "vantorel/gpu/resource_cache.h"
#include "vantorel/gpu/texture.h"
#include "vantorel/resources/image_tables.h"

namespace vantorel::overlay {

/// Which image of a table serves a picture of this width.
int size_class(const Texture& picture);

/// The images of one table as textures, each decoded once for a queue. Safe to use from any thread.
class image_cache {
 public:
  /// The table must outlive the cache.
  explicit image_cache(const NamedImageTable& images) : images_(images) {}

  /// Empty when the table has no such image or no texture can be made of it; the next call tries again.
  Texture get(CommandQueue queue, int size_class = 0);

 private:
  /// Far more queues than a host renders on at once.
  static constexpr std::size_t capacity = 32;

  const NamedImageTable& images_;
  /// By the image's bytes, so that size classes with the same image share a texture.
  ResourceCache<const std::uint8_t*, TextureHolder> textures_{capacity};
};

/// The process-wide caches of the false-colour legend.
image_cache& false_color_gradient_image();
image_cache& false_color_scale_image();

}  // namespace vantorel::overlay
