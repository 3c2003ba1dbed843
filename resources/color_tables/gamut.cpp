/*
 * Converts colours between sets of primaries with a 3x3 matrix on linear light. A call decodes the
 * colour, mixes the channels row by row and encodes the sums again. The constructor makes the rows
 * sum to 1, and `with_red_at` and `inverse` return through it, so equal channels stay equal for
 * their results too.
 */
#include "gamut.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vantorel::color_tables {
namespace {

/// The display gamma of BT.1886.
constexpr double display_gamma = 2.4;

// The clamp also keeps `pow` from a negative base, which would give NaN.
double to_light(double working) { return std::pow(std::clamp(working, 0.0, 1.0), display_gamma); }
double to_working(double light) { return std::pow(std::clamp(light, 0.0, 1.0), 1 / display_gamma); }

}  // namespace

Gamut::Gamut(const std::array<Rgb, 3>& rows) : rows_(rows) {
  for (Rgb& row : rows_)
    row = per_channel(row, [sum = row[0] + row[1] + row[2]](double weight) { return weight / sum; });
}

Gamut Gamut::with_red_at(const Rgb& red) const {
  std::array<Rgb, 3> rows{};
  for (int i = 0; i < 3; ++i) {
    const double share = to_light(red[i]);
    // The other two weights are scaled to fill what the new red share leaves: {0.6, 0.3, 0.1} with
    // a share of 0.4 gives a rest of 1.5 and the row {0.4, 0.45, 0.15}.
    const double rest = (1 - share) / (1 - rows_[i][0]);
    rows[i] = {share, rows_[i][1] * rest, rows_[i][2] * rest};
  }
  return Gamut(rows);
}

// The inverse keeps greys too, so scaling the adjugate's rows to a sum of 1 divides by the determinant.
Gamut Gamut::inverse() const {
  // The wrapped indices pick the cofactors with their signs already right, so the loop needs no
  // alternating minus.
  const auto at = [&](int row, int column) { return rows_[row % 3][column % 3]; };
  std::array<Rgb, 3> adjugate{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j)
      adjugate[j][i] = at(i + 1, j + 1) * at(i + 2, j + 2) - at(i + 1, j + 2) * at(i + 2, j + 1);
  }
  return Gamut(adjugate);
}

Rgb Gamut::operator()(const Rgb& color) const {
  const Rgb light = per_channel(color, to_light);
  const auto mix = [&](const Rgb& row) {
    return to_working(std::inner_product(row.begin(), row.end(), light.begin(), 0.0));
  };
  return {mix(rows_[0]), mix(rows_[1]), mix(rows_[2])};
}

}  // namespace vantorel::color_tables
