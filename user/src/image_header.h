#pragma once

#include <cstddef>
#include <optional>

#include "vantorel/user/bytes.h"

namespace vantorel {

struct ClaimedSize {
  std::size_t width = 0, height = 0;
};

/// The size that an encoded image claims in its header, read as the image decoder reads it, for each format
/// that the decoder reads on both systems: PNG, JPEG, TIFF, WebP, BMP, Sun raster and the portable maps.
/// Nothing for another format, for a header that is cut short, or for one that the decoder might read as
/// another size.
std::optional<ClaimedSize> encoded_image_size(ByteView image);

}  // namespace vantorel
