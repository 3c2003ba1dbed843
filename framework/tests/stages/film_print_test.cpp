/*
 * Checks the film print kernels against a model in doubles of the table they build. The model
 * exposes, contrasts and then adjusts the density of each table entry, and reads a colour from the
 * entries as the lookup does. One test runs the two kernels directly over a small table, and the
 * others run the whole stage, whose settings come from the same Print that feeds the model.
 */
#include "vantorel/framework/stages/film_print.h"

#include "color_model.h"
#include "vantorel/gpu/clut.h"

namespace vantorel::testing {
namespace {

using namespace model;

// Contrast and density are fractions here; state_of turns them into slider values, so 0.5 becomes
// 50.
struct Print {
  float exposure = 0, contrast = 0, color_density = 0;
  bool on_film = false;
  int model = VNTL_NormalPrintModel;
};

/// Gain, power and offset for the stops from -3 to 3.
using Curves = double[7][3];
constexpr Curves contrast_on_film = {
    {0.6838, 3.058, 0.02276},  {0.8579, 2.281, 0.02686},  {0.9322, 1.593, 0.02472}, {0.9869, 1, 0.004725},
    {1.027, 0.6384, -0.03297}, {1.066, 0.4477, -0.07084}, {1.22, 0.2479, -0.2258}};
constexpr Curves normal_on_film = {
    {0.9647, 2.609, 0.02078},    {0.9676, 2.007, 0.01665}, {0.9751, 1.532, 0.01114}, {1, 1, 0},
    {0.9958, 0.7448, -0.002207}, {1.024, 0.485, -0.03509}, {1.169, 0.2702, -0.174}};
// Rows of two numbers leave the offset at zero, so black stays black at every stop, unlike in most
// rows of the film curves.
constexpr Curves contrast_full_range = {{0.6503, 2.619}, {0.8853, 2.148}, {0.9461, 1.489}, {1, 1},
                                        {0.999, 0.6845}, {1.004, 0.5129}, {1.012, 0.3574}};
constexpr Curves normal_full_range = {{0.9832, 2.505},  {0.9814, 1.934},  {0.9838, 1.489}, {1, 1},
                                      {0.9939, 0.7486}, {0.9923, 0.5206}, {1.008, 0.365}};

double exposed(double v, const Print& print) {
  const Curves& curves = print.model == VNTL_ContrastPrintModel
                             ? (print.on_film ? contrast_on_film : contrast_full_range)
                             : (print.on_film ? normal_on_film : normal_full_range);
  const auto at = [&](int stop) {
    // Stops beyond the ends reuse the outermost curve, so an exposure of -9 gives that of -3.
    const auto& [gain, power, offset] = curves[std::clamp(stop + 3, 0, 6)];
    return gain * std::pow(v, power) + offset;
  };
  // The cast truncates towards zero, so the neighbour must lie away from zero: -1.25 takes a
  // quarter of the way from stop -1 to stop -2, and 2.75 three quarters of the way from 2 to 3.
  const int stop = static_cast<int>(print.exposure);
  const double result = std::lerp(at(stop), at(print.exposure < 0 ? stop - 1 : stop + 1),
                                  std::abs(double{print.exposure} - stop));
  // Film squeezes the range to 0.0516 up to about 0.9376, so a print on film changes the picture
  // even with neutral settings.
  return std::clamp(print.on_film ? result * 0.88597 + 0.0516 : result, 0.0, 1.0);
}

// Expects v within 0 and 1, as exposed() leaves it, because a fractional power of a negative is
// not a number. For a positive k the weight falls to zero at black and white, which pins both
// ends: with k = 0.5, 0.25 aims at 0 with a weight of 0.707 and gives 0.073, while 1 stays 1.
double contrasted(double v, double k) {
  if (k < 0) return std::lerp(v, (std::pow(v, 0.25) - k) / (1 - 2 * k), -k);
  const double t = (v - 0.5) * (2 * k + 1) + 0.5;
  return std::lerp(v, t, std::pow(t < 0.5 ? v : 1 - v, 0.25));
}

Rgb printed(const Rgb& color, const Print& print, int table_size) {
  const auto entry = [&](const Rgb& index) {
    Rgb rgb = index / (table_size - 1.0);
    for (double& v : rgb) v = std::clamp(contrasted(exposed(v, print), print.contrast), 0.0, 1.0);
    // The largest channel stays put and a grey does not change. At a density of 1, {0.8, 0.2, 0.4}
    // has a luma of 0.4022, so blue drops by 0.3978 x 0.4 to 0.241 and green falls below zero and
    // is clamped.
    return clamped(rgb - (rgb.max() - luma_601(rgb)) * print.color_density * (rgb.max() - rgb));
  };
  return looked_up(table_size, entry, color);
}

State state_of(const Print& print) {
  State state;
  state.print_options.exposure = print.exposure;
  state.print_options.tonal_contrast.value = print.contrast * 100;
  state.print_options.color_density.value = print.color_density * 100;
  state.print_options.print_film_emulation = print.on_film;
  state.print_options.print_model = print.model;
  return state;
}

TEST(FilmPrint, KernelsHoldEveryExposureCurve) {
  constexpr int table_size = 6;
  for (const int model : {VNTL_ContrastPrintModel, VNTL_NormalPrintModel}) {
    for (const bool on_film : {false, true}) {
      for (const float exposure : {-9.0f, -1.25f, 0.5f, 2.75f}) {
        const Print print{exposure, exposure > 0 ? 0.2f : -0.2f, 0.5f, on_film, model};
        const Texture table = CLut3DIdentity(device(), table_size).get_texture();
        // The identity table is both input and output, so each entry starts as its own colour and
        // is replaced by its print.
        Function(device(), "kernel_film_print_lut")
            .apply(table, table, exposure, on_film, print.contrast, 4.0f, print.color_density, model);

        Kernel lookup(device(), "kernel_film_print");
        lookup.set_binding_callback([&](CommandEncoder& encoder) { encoder.set_own(table, 1.0f); });
        const auto expected = [&](const Rgb& color) { return printed(color, print, table_size); };
        EXPECT_TRUE(follows(lookup, expected, table_tolerance()))
            << model << ' ' << on_film << ' ' << exposure;
      }
    }
  }
}

TEST(FilmPrint, LeavesThePictureAloneWhenNeutral) {
  const Picture source = random_picture(5, 4, -1, 2);
  FilmPrintKernel stage(device(), State{});
  // The source reaches from -1 to 2, so an exact match also shows that nothing was clamped.
  EXPECT_TRUE(is_near(render(stage, source), source, 0));
}

TEST(FilmPrint, FadesItsLargeTableInAndRebuildsItForEachSetting) {
  const struct {
    const char* name;
    Print print;
    double opacity;
  } cases[] = {
      {"neutral on film", {.on_film = true}, 1},
      {"another model", {.on_film = true, .model = VNTL_ContrastPrintModel}, 1},
      {"barely exposed", {.exposure = -0.006f}, std::log(2)},
      {"pushed past the last curve", {.exposure = 3.2f}, 1},
      {"hard", {.contrast = 0.5f}, 1},
      {"soft", {.contrast = -0.5f}, 1},
      {"dense", {.color_density = 1}, 1},
      {"thin", {.color_density = -0.6f}, 1},
  };
  // One stage serves all cases, so a table left over from the previous setting would show up as a
  // mismatch.
  FilmPrintKernel stage(device(), State{});
  for (const auto& c : cases) {
    stage.update(state_of(c.print));
    const auto expected = [&](const Rgb& color) {
      return mix(color, printed(color, c.print, 65), c.opacity);
    };
    EXPECT_TRUE(follows(stage, expected, table_tolerance())) << c.name;
  }
}

}  // namespace
}  // namespace vantorel::testing
