#pragma once

#include <array>

namespace vantorel::color_tables {

using Rgb = std::array<double, 3>;

template <class Function>
Rgb per_channel(const Rgb& color, Function function) {
  return {function(color[0]), function(color[1]), function(color[2])};
}

/// A change of primaries for colours in the working encoding. Greys stay as they are.
class Gamut {
 public:
  /// The rows of the matrix for linear light. Each is scaled to a sum of 1.
  explicit Gamut(const std::array<Rgb, 3>& rows);

  /// The same but for pure red, which becomes `red`.
  Gamut with_red_at(const Rgb& red) const;
  Gamut inverse() const;

  /// Clips to [0, 1], before and after.
  Rgb operator()(const Rgb& color) const;

 private:
  std::array<Rgb, 3> rows_;
};

}  // namespace vantorel::color_tables
