#pragma once

#include <functional>
#include <span>
#include <string>

#include "color.h"

namespace vantorel::artwork {

/// The bytes of a PNG file.
using Png = std::string;

/// The values are PNG's colour types.
enum class PixelLayout : char { rgb = 2, rgba = 6 };

/// Is called for each row from the top. The row arrives as the last call left it, at first transparent black.
using RowPainter = std::function<void(int y, std::span<Pixel> row)>;

/// Compresses an 8-bit image as it is painted, so that a frame of 90 MB is never held whole. The images are
/// mostly flat, which lets this be several times faster than a general encoder at the same size.
Png encode_png(int width, int height, PixelLayout layout, const RowPainter& paint);

}  // namespace vantorel::artwork
