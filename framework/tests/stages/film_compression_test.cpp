/*
 * Checks the highlight compression against a formula in double precision, over several slider
 * settings, and that extreme input stays finite. The formula darkens and rescales the colour,
 * blends that in by luma and by colour, and applies the mix through a highlight mask.
 */
#include "vantorel/framework/stages/film_compression.h"

#include "color_model.h"

namespace vantorel::testing {
namespace {

using namespace model;

struct Shoulder {
  float impact, range, white_point, color_density;
};

Pixel compressed(const Pixel& pixel, const Shoulder& sliders) {
  const Rgb color = rgb_of(pixel);
  const double darkness = luma_709(clamped(1.0 - color));
  // A larger range widens the mask and moves its centre down. For white, a range of 30 gives a
  // mask of about 0.56, and 100 nearly 1.
  const double reach = std::pow(sliders.range * 0.009, 2);
  const double mask = smoothstep(
      std::exp(-0.5 * std::pow((1 - 1.5 * darkness * darkness - (1.6 - reach)) / (0.4 + reach), 2)));

  Rgb top = color;
  // An impact of 60 raises the channel to the power 3.1. Values at or below zero skip the power,
  // which has no real result for negative ones.
  for (double& v : top) v = v > 0 ? v * std::pow(v, 0.035 * sliders.impact) : 0;
  top = clamped(clamped(top) / std::max(sliders.white_point / 100.0, 1e-6));

  const double luma = luma_709(color);
  const Rgb in_luma = mix(color, with_luma(color, luma_601(top)), luma);
  const double coverage = luma + pixel.a * (1 - luma);
  const Rgb in_color = clamped((top * luma + color * (pixel.a * (1 - luma))) / coverage);
  const Rgb highlights = mix(in_luma, in_color, sliders.color_density / 100);
  // The alpha is left at its default of 1, so the result is opaque whatever the source's alpha.
  return pixel_of(mix(color, highlights, mask * std::clamp(luma, 0.0, 1.0)));
}

TEST(FilmCompression, RollsTheHighlightsOffAndLeavesThePictureOpaque) {
  const Picture source = random_picture(17, 9, -0.2f, 1.3f);
  for (const Shoulder& sliders :
       {Shoulder{60, 30, 100, 50}, {0, 30, 100, 50}, {100, 100, 50, 0}, {35, 70, 120, 100}, {0, 0, 0, 20}}) {
    State state;
    state.film_compression.impact.value = sliders.impact;
    state.film_compression.range.value = sliders.range;
    state.film_compression.white_point.value = sliders.white_point;
    state.film_compression.color_density.value = sliders.color_density;
    FilmCompression stage(device(), state);
    const Picture expected = source.map([&](Pixel pixel) { return compressed(pixel, sliders); });
    EXPECT_TRUE(is_near(render_in_place(stage, source), expected, 2e-5f)) << sliders.white_point;
    EXPECT_TRUE(is_finite(render_in_place(stage, extreme_picture()))) << sliders.white_point;
  }
}

}  // namespace
}  // namespace vantorel::testing
