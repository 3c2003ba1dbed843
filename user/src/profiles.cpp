#include "vantorel/user/profiles.h"

#include <cstdlib>

#include "image_header.h"
#include "vantorel/gpu/texture_input.h"
#include "vantorel/user/table_image.h"

namespace vantorel {
namespace {

/// Whether a block of `bytes` could be had now. It is given back at once.
bool could_allocate(std::size_t bytes) {
  // Held where the compiler cannot see it unused, which would let it leave the allocation out.
  void* volatile block = std::malloc(bytes);
  const bool allocated = block != nullptr;
  std::free(block);
  return allocated;
}

/// Decoders tell a buffer of their own that they could not allocate as they tell damaged data: they give no
/// image. So a table whose header claims a sound size and that fails to decode is taken for a shortage when
/// the floats of that size, which the load would allocate next, cannot be had either; when they can, the
/// decoder had room enough, and the data is damaged.
Error decoding_failure(Error error, const ClaimedSize& size) {
  constexpr std::size_t float_pixel = 4 * sizeof(float);
  if (!error.shortage && !could_allocate(size.width * size.height * float_pixel)) error.shortage = true;
  return error;
}

/// Leaves `table` as it was on failure. A device without room for it throws: the frame must then fail, for it
/// would otherwise pass as finished without its stock.
Error load_table(const LaunchContext& context, ByteView encoded, std::shared_ptr<const CLut>& table) {
  const Expected<ClaimedSize> header = table_header(encoded);
  if (!header) return header.error();
  const Expected<DecodedImage> image =
      decode_image(encoded, TextureDesc::PixelFormat::rgba32float, max_table_width, header->order);
  if (!image) return decoding_failure(image.error(), *header);
  if (Error error = check_table_size(image->width, image->height)) return error;
  if (image->height == 1) return Error(error_code::unsupported_format);  // One pixel is no cube.

  const CLutSquareInput square(
      TextureDesc{image->width, image->height}.make(context.queue, image->pixels.data()));
  table = std::make_shared<CLutTransform>(context, square, CLut::Type::lut_3d);
  return {};
}

}  // namespace

Error CameraProfile::load(const ClutProfileData& data) {
  return load_table(context(), data.luts.empty() ? ByteView{} : data.luts.front(), lut_);
}

Error FilmProfile::load(const MlutProfileData& data) {
  for (std::size_t slot = 0; slot < std::min(data.luts.size(), luts_.size()); ++slot) {
    if (Error error = load_table(context(), data.luts[slot], luts_[slot])) return error;
  }
  return {};
}

}  // namespace vantorel
