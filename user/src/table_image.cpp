#include "vantorel/user/table_image.h"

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
  if (!text_of(image).starts_with("\x89PNG\r\n\x1a\n")) return {};

  // The header chunk has to come first. It holds the width and the height as big-endian words.
  constexpr std::size_t name_offset = 12;
  constexpr std::size_t word_size = 4;
  if (image.size() < name_offset + 3 * word_size || text_of(image).substr(name_offset, word_size) != "IHDR") {
    return Error(error_code::unsupported_format);
  }
  const auto word = [&](std::size_t index) {
    std::size_t value = 0;
    for (const std::uint8_t byte : image.subspan(name_offset + index * word_size, word_size))
      value = value << 8 | byte;
    return value;
  };
  return check_table_size(word(1), word(2));
}

}  // namespace vantorel
