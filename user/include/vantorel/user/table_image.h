#pragma once

#include "vantorel/core/error.h"
#include "vantorel/gpu/texture_input.h"
#include "vantorel/user/bytes.h"

namespace vantorel {

constexpr std::size_t max_table_width = 4096;

/// A table image is square, and its width is a cube of at most `max_table_width`.
Error check_table_size(std::size_t width, std::size_t height);

/// Checks the size that an encoded image claims, before a decoder allocates it. An image in a format whose
/// header cannot be read here is refused. A decoded image still needs `check_table_size`, for a header may
/// lie.
Error check_table_header(ByteView image);

/// Decodes a table into float pixels: its header is checked, then it is decoded, then the size of what was
/// decoded is checked. A failure for want of memory is marked as a shortage.
Expected<DecodedImage> decode_table(ByteView image);

}  // namespace vantorel
