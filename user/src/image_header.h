#pragma once

#include <cstddef>
#include <optional>

#include "vantorel/core/error.h"
#include "vantorel/gpu/texture_input.h"
#include "vantorel/user/bytes.h"

namespace vantorel {

struct ClaimedSize {
  std::size_t width = 0, height = 0;
  /// How the decoder will give the colours, which the header tells.
  ChannelOrder order = ChannelOrder::blue_first;
};

/// The size that an encoded image claims in its header, read as the image decoder reads it, for each format
/// that the decoder reads on both systems in memory and gives as the file means it: PNG, JPEG, TIFF, WebP,
/// BMP and the portable maps but the float map. Nothing for another format, for a header that is cut short,
/// for one that the decoder might read as another size, or for a layout that it would read wrong.
std::optional<ClaimedSize> encoded_image_size(ByteView image);

/// The size of an image that `check_table_header` takes, or its error.
Expected<ClaimedSize> table_header(ByteView image);

/// Whether the compressed data of an image whose header claims `size` yields no more than the rows of that
/// size, where its decoder would otherwise inflate all of it, however much it yields beyond them. The data is
/// inflated and thrown away as it is counted, so this costs no more than decoding an image of `size`.
bool holds_only_its_rows(ByteView image, ClaimedSize size);

}  // namespace vantorel
