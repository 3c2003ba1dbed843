/*
 * Chooses an overlay picture by the width of its target and keeps it as a texture for the next
 * request. A size class without an image, or a failed load, gives null.
 */
#include "vantorel/framework/overlay/image_cache.h"

#include <algorithm>

#include "overlay/half_texture.h"

namespace vantorel::overlay {

int size_class(const Texture& picture) {
  constexpr std::size_t widest_small = 1024;
  constexpr std::size_t widest_medium = 4096;
  // A limit belongs to the smaller class: widths of 1025 and 4096 give 1, while 1024 gives 0 and
  // 4097 gives 2.
  if (picture->get_width() > widest_medium) return 2;
  return picture->get_width() > widest_small ? 1 : 0;
}

Texture image_cache::get(CommandQueue queue, int size_class) {
  const auto image = std::ranges::find(images_, size_class, &NamedImage::size_class);
  if (image == images_.end()) return nullptr;

  try {
    return textures_.get(queue, image->data.data(),
                         [&] { return load_half_texture(queue, image->data).value_or(nullptr); });
  } catch (const std::exception&) {
    return nullptr;  // A picture is still of use without its overlay.
  }
}

image_cache& false_color_gradient_image() {
  static image_cache cache(false_color_gradient_images());
  return cache;
}

image_cache& false_color_scale_image() {
  static image_cache cache(false_color_scale_images());
  return cache;
}

}  // namespace vantorel::overlay
