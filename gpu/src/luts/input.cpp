/*
 * Loads lookup tables through a TextureInput, from encoded images or floats. A table takes hold of
 * the texture only after a successful load.
 */
#include <cmath>

#include "vantorel/gpu/clut.h"
#include "vantorel/gpu/texture_input.h"

namespace vantorel {

Error CLutSquareInput::load(std::span<const std::uint8_t> encoded) {
  TextureInput input(queue_);
  Error error = input.load(encoded);
  if (!error) hold_square(input.get_texture());
  return error;
}

Error CLutSquareInput::load(const float* pixels, std::size_t width, std::size_t height) {
  TextureInput input(queue_);
  Error error = input.load(pixels, width, height);
  if (!error) hold_square(input.get_texture());
  return error;
}

void CLutSquareInput::hold_square(const Texture& texture) {
  // Undoes side = level * level * level: a width of 512 gives level 8 and size 64. Without
  // rounding, a cube root of 7.9999 would be cut to 7.
  const auto level =
      static_cast<std::size_t>(std::lround(std::cbrt(static_cast<float>(texture->get_width()))));
  hold(level * level, texture);
}

Error CLutCubeInput::load(const float* entries, std::size_t size) {
  TextureInput input(queue_);
  Error error = input.load(entries, size, size, size);
  if (!error) hold(size, input.get_texture());
  return error;
}

Error CLutCubeInput::load(std::span<const float> entries, std::size_t size) {
  // An entry is four floats, so a size of 33 needs 35937 entries, or 143748 floats.
  if (entries.size() / 4 < size * size * size) return Error(error_code::unsupported_format);
  return load(entries.data(), size);
}

}  // namespace vantorel
