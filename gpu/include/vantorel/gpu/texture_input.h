#pragma once

#include <cstdint>
#include <span>

#include "vantorel/gpu/texture.h"

namespace vantorel {

/// Packed RGBA pixels in host memory, starting with the file's first row.
struct DecodedImage {
  std::vector<std::uint8_t> pixels;
  std::size_t width = 0;
  std::size_t height = 0;
  std::size_t channels = 4;
};

/// The order in which the image library gives a colour image's channels: blue first for most formats, and
/// red first for a format whose samples it gives in the file's order, such as an arbitrary map of RGB tuples.
enum class ChannelOrder { blue_first, red_first };

/// Decodes a grey, RGB or RGBA image file into 8-bit or 16-bit samples for those two formats, and into floats
/// for every other. Samples scale by powers of two, so an 8-bit white becomes 255/256.
/// An image wider or higher than `max_side` is refused before its pixels are converted. A failure for want
/// of memory is marked as a shortage.
Expected<DecodedImage> decode_image(std::span<const std::uint8_t> encoded, TextureDesc::PixelFormat format,
                                    std::size_t max_side = SIZE_MAX,
                                    ChannelOrder order = ChannelOrder::blue_first);

/// Makes a texture from host data. A load never throws, and one that fails keeps the previous texture.
class TextureInput {
 public:
  explicit TextureInput(CommandQueue queue,
                        TextureDesc::PixelFormat format = TextureDesc::PixelFormat::rgba32float)
      : queue_(queue), format_(format) {}

  /// Empty until a load succeeds.
  const Texture& get_texture() const { return texture_; }

  /// An image file, which always gives a 2-D texture.
  Error load(std::span<const std::uint8_t> encoded);
  /// Packed pixels of the input's format. The texture has as few dimensions as the size needs.
  Error load(const void* pixels, std::size_t width, std::size_t height, std::size_t depth = 1);

  Expected<DecodedImage> decode(std::span<const std::uint8_t> encoded) const {
    return decode_image(encoded, format_);
  }

 private:
  Error upload(const void* pixels, TextureDesc desc);

  CommandQueue queue_;
  TextureDesc::PixelFormat format_;
  Texture texture_;
};

}  // namespace vantorel
