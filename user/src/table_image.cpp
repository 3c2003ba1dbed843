#include "vantorel/user/table_image.h"

#include "image_header.h"

namespace vantorel {

Error check_table_size(std::size_t width, std::size_t height) {
  for (std::size_t level = 1; level * level * level <= max_table_width; ++level) {
    if (width == level * level * level && height == width) return {};
  }
  const std::string size = std::to_string(width) + 'x' + std::to_string(height);
  return Error(error_code::unsupported_format,
               format_error_message("An image of %s is not a square LUT", size.c_str()));
}

Error check_table_header(ByteView image) {
  // A decoder would allocate whatever size a header claims, so an image is sized before it is decoded, and
  // one whose size cannot be told is not decoded at all.
  const std::optional<ClaimedSize> size = encoded_image_size(image);
  if (!size) return Error(error_code::unsupported_format);
  if (Error error = check_table_size(size->width, size->height)) return error;
  // Only now, as a table's size bounds what this costs.
  if (!holds_only_its_rows(image, *size)) return Error(error_code::unsupported_format);
  return {};
}

}  // namespace vantorel
