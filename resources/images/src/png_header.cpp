/*
 * Reads a PNG's size from its fixed opening bytes: 16 that must match exactly, then the width and
 * the height as big-endian numbers.
 */
#include "vantorel/resources/png_header.h"

#include <algorithm>
#include <array>

namespace vantorel {
namespace {

// The signature, then the length and type of the header chunk, which always comes first.
constexpr std::array<std::uint8_t, 16> png_start{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                                 0,    0,   0,   13,  'I',  'H',  'D',  'R'};
constexpr std::size_t number_size = 4;

// Reads the first four bytes and ignores the rest: 0, 0, 16, 0 gives 4096.
std::uint32_t big_endian(std::span<const std::uint8_t> bytes) {
  std::uint32_t number = 0;
  for (const std::uint8_t byte : bytes.first(number_size)) number = number << 8 | byte;
  return number;
}

}  // namespace

std::optional<ImageSize> read_png_size(std::span<const std::uint8_t> file) {
  // Needs 16 + 2 * 4 = 24 bytes, which also keeps the reads below within the file.
  if (file.size() < png_start.size() + 2 * number_size) return std::nullopt;
  if (!std::equal(png_start.begin(), png_start.end(), file.begin())) return std::nullopt;
  const auto header = file.subspan(png_start.size());
  const ImageSize size{big_endian(header), big_endian(header.subspan(number_size))};
  // PNG does not allow a zero dimension.
  if (size.width == 0 || size.height == 0) return std::nullopt;
  return size;
}

}  // namespace vantorel
