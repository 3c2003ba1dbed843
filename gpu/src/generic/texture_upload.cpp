/*
 * Turns encoded images or raw pixels into a texture of the input's own format. Both load overloads
 * end in upload, which sets format_ over whatever the descriptor says and turns exceptions into a
 * returned Error.
 */
#include "unsupported_image.h"
#include "vantorel/gpu/texture_input.h"

namespace vantorel {
namespace {

using PixelFormat = TextureDesc::PixelFormat;

}  // namespace

Error TextureInput::load(std::span<const std::uint8_t> encoded) {
  // These two decode to floats, which their textures would take for something else.
  if (format_ == PixelFormat::rgba16float || format_ == PixelFormat::rgba32uint)
    return impl::unsupported_image("pixel");
  const Expected<DecodedImage> image = decode(encoded);
  if (!image) return image.error();
  return upload(image->pixels.data(), {.width = image->width, .height = image->height});
}

Error TextureInput::load(const void* pixels, std::size_t width, std::size_t height, std::size_t depth) {
  return upload(
      pixels,
      {.width = width, .height = height, .depth = depth, .type = TextureDesc::type_for(height, depth)});
}

Error TextureInput::upload(const void* pixels, TextureDesc desc) {
  desc.pixel_format = format_;
  try {
    // The assignment comes after a successful make, so a failed load leaves the earlier texture in
    // place.
    texture_ = desc.make(queue_, pixels);
    return {};
  } catch (...) {
    return current_exception_error();
  }
}

}  // namespace vantorel
