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

/// Whether the compressed data of an image whose header claims `size` yields no more than the rows of that
/// size, where its decoder would otherwise inflate all of it, however much it yields beyond them. The data is
/// inflated and thrown away as it is counted, so this costs no more than decoding an image of `size`.
bool holds_only_its_rows(ByteView image, ClaimedSize size);

}  // namespace vantorel
