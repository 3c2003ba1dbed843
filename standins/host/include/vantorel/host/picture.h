#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace vantorel::host {

using Pixel = std::array<float, 4>;  ///< Red, green, blue, alpha.

/// Rows run from the bottom up, as in OpenFX.
struct Picture {
  Picture() = default;
  Picture(int columns, int rows, Pixel fill = {0, 0, 0, 1})
      : width(columns), height(rows), pixels(static_cast<std::size_t>(columns) * rows, fill) {}

  Pixel& at(int x, int y) { return pixels.at(static_cast<std::size_t>(y) * width + x); }
  const Pixel& at(int x, int y) const { return pixels.at(static_cast<std::size_t>(y) * width + x); }
  bool operator==(const Picture&) const = default;

  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;
};

/// Only float and 8-bit images carry a picture; the 16-bit ones exist to be refused.
enum class Depth { float32, uint8, uint16, float16 };
enum class Components { rgba, rgb, alpha };

/// How the host lays one image out in memory.
struct Layout {
  Depth depth = Depth::float32;
  Components components = Components::rgba;
  int padding = 0;        ///< Bytes between rows.
  bool top_down = false;  ///< Makes the row bytes negative.
  bool missing = false;   ///< The clip has no image to give.
};

}  // namespace vantorel::host
