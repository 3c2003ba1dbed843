#include "vantorel/user/table_image.h"

#include <cstdlib>

#include "image_header.h"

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

}  // namespace

Error check_table_size(std::size_t width, std::size_t height) {
  for (std::size_t level = 1; level * level * level <= max_table_width; ++level) {
    if (width == level * level * level && height == width) return {};
  }
  const std::string size = std::to_string(width) + 'x' + std::to_string(height);
  return Error(error_code::unsupported_format,
               format_error_message("An image of %s is not a square LUT", size.c_str()));
}

Expected<ClaimedSize> table_header(ByteView image) {
  // A decoder would allocate whatever size a header claims, so an image is sized before it is decoded, and
  // one whose size cannot be told is not decoded at all.
  const std::optional<ClaimedSize> size = encoded_image_size(image);
  if (!size) return Unexpected(Error(error_code::unsupported_format));
  if (Error error = check_table_size(size->width, size->height)) return Unexpected(error);
  // Only now, as a table's size bounds what this costs.
  if (!holds_only_its_rows(image, *size)) return Unexpected(Error(error_code::unsupported_format));
  return *size;
}

Error check_table_header(ByteView image) {
  const Expected<ClaimedSize> header = table_header(image);
  return header ? Error() : header.error();
}

Expected<DecodedImage> decode_table(ByteView image) {
  const Expected<ClaimedSize> header = table_header(image);
  if (!header) return Unexpected(header.error());
  Expected<DecodedImage> decoded =
      decode_image(image, TextureDesc::PixelFormat::rgba32float, max_table_width, header->order);
  if (!decoded) return Unexpected(decoding_failure(decoded.error(), *header));
  if (Error error = check_table_size(decoded->width, decoded->height)) return Unexpected(error);
  if (decoded->height == 1)
    return Unexpected(Error(error_code::unsupported_format));  // One pixel is no cube.
  return decoded;
}

}  // namespace vantorel
