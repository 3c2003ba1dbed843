// These tables are derived, not measured. Each starts from its space's published curve and primaries, and is
// shaped to hold a few reference values. Between those it is our own interpolation.
#include "tables.h"

#include <algorithm>
#include <cmath>

#include "tone_curve.h"

namespace vantorel::color_tables {
namespace {

constexpr int middle = points / 2;
constexpr int last = points - 1;

/// The input at which the stream transform reads a lattice point of an inverse table: its texel's centre.
constexpr double inverse_input(double index) { return (index + 0.5) / points; }
/// The same for a forward table, whose input is first rescaled from [-0.01, 1.009].
constexpr double forward_input(double index) { return inverse_input(index) * 1.019 - 0.01; }

/// ACEScct, after S-2016-001.
double decode_aces_cct(double code) {
  return code <= 0.155251141552511 ? (code - 0.0729055341958355) / 10.5402377416545
                                   : std::exp2(code * 17.52 - 9.72);
}

/// The intermediate log curve of the wide-gamut space.
double decode_intermediate(double code) {
  return code <= 0.02740668 ? code / 10.44426855 : std::exp2(code / 0.07329248 - 7) - 0.0075;
}

/// Ten-bit printing density with black at 95, white at 685 and 300 codes to a decade of exposure.
double decode_cineon(double code) {
  const auto exposure = [](double ten_bit) { return std::pow(10, (ten_bit - 685) / 300); };
  return (exposure(code * 1023) - exposure(95)) / (1 - exposure(95));
}

Gamut rec709_to_ap1() {
  return Gamut(
      {{{0.613097, 0.339523, 0.047379}, {0.070194, 0.916354, 0.013452}, {0.020616, 0.109570, 0.869815}}});
}

Gamut rec709_to_wide_gamut() {
  return Gamut(
      {{{0.562768, 0.323516, 0.113716}, {0.077754, 0.749577, 0.172668}, {0.064669, 0.191999, 0.743332}}});
}

struct Pair {
  Table forward;
  Table inverse;
};

/// A log space with its own primaries. Working values above `white` are written as `white`.
Pair log_space(const ToneCurve& curve, const Gamut& gamut, double white) {
  return {[=](const Rgb& point) {
            return per_channel(gamut(per_channel(point, forward_input)),
                               [&](double v) { return curve.to_code(std::min(v, white)); });
          },
          [curve, back = gamut.inverse()](const Rgb& point) {
            return back(per_channel(point, [&](double i) { return curve.to_working(inverse_input(i)); }));
          }};
}

/// Makes a table hold `color` at a corner, fading out before the colours that Rec.709 can show.
Table with_corner(const Table& table, const Rgb& corner, const Rgb& color) {
  return [=](const Rgb& point) {
    constexpr double radius = 12;
    const double distance = std::hypot(point[0] - corner[0], point[1] - corner[1], point[2] - corner[2]);
    const double t = std::max(1 - distance / radius, 0.0);
    Rgb result = table(point);
    for (int c = 0; c < 3; ++c) result[c] = std::lerp(result[c], color[c], t * t * (3 - 2 * t));
    return result;
  };
}

Pair aces_cct_ap1() {
  // Code values go on rising above the one that white is written as, so the curve keeps a little room for
  // them.
  constexpr double white = 0.998;
  const ToneCurve curve(decode_aces_cct, {{0.093874, 0},
                                          {inverse_input(16), 0.1050},
                                          {0.4486, forward_input(middle)},
                                          {inverse_input(middle), 0.6734},
                                          {0.7846, white},
                                          {inverse_input(56), 1}});
  const Rgb red = per_channel({0.5724, 0.3703, 0.2227}, [&](double code) { return curve.to_working(code); });
  return log_space(curve, rec709_to_ap1().with_red_at(red), white);
}

Pair dvr_wg_rec709() {
  const auto table = [](const Gamut& gamut) {
    return [gamut](const Rgb& point) { return gamut(per_channel(point, [](double i) { return i / last; })); };
  };
  const Gamut gamut = rec709_to_wide_gamut().with_red_at({0.7495, 0.2492, 0.2215});
  // The wide gamut's own primaries are not real colours, so no matrix says what becomes of them.
  const Table inverse = with_corner(table(gamut.inverse()), {last, 0, 0}, {0.9961, 0, 0.1049});
  return {table(gamut), with_corner(inverse, {0, last, 0}, {0, 0, 0})};
}

Pair dvr_wg_intermediate() {
  constexpr double white = 0.9969;
  const ToneCurve curve(decode_intermediate, {{inverse_input(0), 0},
                                              {0.3680, forward_input(middle)},
                                              {inverse_input(middle), 0.7040},
                                              {inverse_input(last), white}});
  return log_space(curve, rec709_to_wide_gamut(), white);
}

/// The other way round from the rest: the forward table takes code values and the inverse one gives them.
Pair cineon_log() {
  const ToneCurve curve(decode_cineon, {{95.0 / 1023, inverse_input(0)},
                                        {forward_input(middle), 0.4590},
                                        {0.5249, inverse_input(middle)},
                                        {1, 0.9678}});
  return {[curve](const Rgb& point) {
            return per_channel(point, [&](double i) { return curve.to_working(forward_input(i)); });
          },
          [curve](const Rgb& point) {
            return per_channel(point, [&](double i) { return curve.to_code(inverse_input(i)); });
          }};
}

}  // namespace

std::vector<Table> all_tables() {
  std::vector<Table> tables;
  for (const Pair& pair : {aces_cct_ap1(), dvr_wg_rec709(), dvr_wg_intermediate(), cineon_log()}) {
    tables.insert(tables.end(), {pair.forward, pair.inverse});
  }
  return tables;
}

}  // namespace vantorel::color_tables
