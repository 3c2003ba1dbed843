#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vantorel {

struct ImageSize {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

/// The size that a PNG file declares, found without decoding it. Empty for anything else.
std::optional<ImageSize> read_png_size(std::span<const std::uint8_t> file);

}  // namespace vantorel
