/*
 * Decodes an image to 8-bit RGBA, scales the samples to half floats and makes a texture from them.
 */
#include "overlay/half_texture.h"

#include <opencv2/core.hpp>

#include "vantorel/gpu/texture_input.h"

namespace vantorel {

Expected<Texture> load_half_texture(CommandQueue queue, EncodedImage encoded) {
  using enum TextureDesc::PixelFormat;
  constexpr double sample_scale = 1.0 / 256;

  Expected<DecodedImage> image = decode_image(encoded, rgba8uint);
  if (!image) return Unexpected(image.error());
  cv::Mat halves;
  // This matrix only wraps the decoded pixels, so image must outlive the conversion; halves gets a
  // buffer of its own.
  cv::Mat(static_cast<int>(image->height), static_cast<int>(image->width), CV_8UC4, image->pixels.data())
      .convertTo(halves, CV_16F, sample_scale);
  return TextureDesc{.width = image->width, .height = image->height, .pixel_format = rgba16float}.make(
      queue, halves.data);
}

}  // namespace vantorel
