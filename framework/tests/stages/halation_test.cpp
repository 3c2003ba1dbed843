#include "vantorel/framework/stages/halation.h"

#include "color_model.h"

namespace vantorel::testing {
namespace {

using model::Rgb;

/// On a flat picture every blur and window gives back what it got, which leaves the colour arithmetic.
Rgb flat_halation(const Rgb& in, const states::Halation& options) {
  const double scattering = options.global_diffusion.value * 0.015;
  const double amplitude = 1 / (options.power.value * 0.025 + 1);
  const double high = 0.05 + 0.0095 * options.exposure.high.value;
  const double mask = 1 - model::luma_601(Rgb(in / high).apply(model::smoothstep));

  Rgb a = model::clamped(in.apply(model::smoothstep) - in);
  a[0] = std::max(1.2 * a[0], a[1]);
  a[1] = std::min(0.892 * a[0], a[1]);
  const Rgb lit = in + std::pow(a, (1.87 - scattering / 1.8) / 1.2) * mask;
  const Rgb veiled = model::mix(lit, std::pow(lit, Rgb{0.2 * amplitude, 0.95, 1.1}),
                                model::dot(in, {0.631, 0.1845, 0.1845}) * scattering);
  Rgb added = model::clamped(model::mix(lit, veiled, std::pow(lit[0], 2.4)) - in);
  added[1] = std::lerp(0.732 * std::min(added[0], added[1]), added[1], added[0]);
  Rgb result = in + added;
  result[2] *= 1 - options.blue_compensation.value / 100 * added[0];
  return model::mix(in, result, options.opacity.value / 100);
}

TEST(Halation, FollowsItsFormulaOnFlatColours) {
  State strong;
  strong.halation_options.global_diffusion.value = 90;
  strong.halation_options.power.value = 10;
  strong.halation_options.blue_compensation.value = 70;
  strong.halation_options.exposure.high.value = 100;
  strong.halation_options.smoothness.value = 50;
  for (State state : {State(), strong}) {
    for (const Rgb& color : {Rgb{0.7, 0.65, 0.3}, Rgb{0.6, 0.75, 0.7}, Rgb{0.1, 0.1, 0.2}}) {
      const Picture picture(3, 2, model::pixel_of(color));
      const Rgb expected = flat_halation(color, state.halation_options);
      state.halation_options.mask_view.mode = false;
      EXPECT_TRUE(is_near(render(HalationKernel(device(), state), picture).at(1, 1),
                          model::pixel_of(expected), 2e-4f));
      state.halation_options.mask_view.mode = true;
      EXPECT_TRUE(is_near(render(HalationKernel(device(), state), picture).at(1, 1),
                          model::pixel_of(model::clamped(expected - color)), 2e-4f));
    }
  }
}

TEST(Halation, SpreadsRedFurthestAndStopsAtTheMask) {
  const Picture light(36, 4, [](int x, int) { return grey(std::abs(x - 18) < 3 ? 1 : 0); });
  for (const float basic_size : {4.0f, 2.0f}) {
    State state;
    state.halation_options.basic_size = basic_size;
    state.halation_options.local_diffusion.value = 8;
    HalationKernel stage(device(), state);
    stage.set_overscan_mask(upload(Picture(36, 4, [](int x, int) { return grey(x < 18 ? 0 : 1); })));
    const Picture result = render_in_place(stage, light);
    const Pixel halo = result.at(23, 2);
    EXPECT_GT(halo.r, 0.1f);
    EXPECT_GT(halo.r, 1.3f * halo.g);
    EXPECT_GT(halo.g, halo.b);
    EXPECT_TRUE(is_near(result.at(13, 2), grey(0), 0));
  }
}

TEST(Halation, StaysFiniteWhenItsLimitsMeet) {
  State state;
  state.halation_options.exposure.low.value = 100;
  state.halation_options.exposure.high = {100, 0, 100, 0, 0.95f};
  state.halation_options.power.value = 100;
  state.halation_options.blue_compensation.value = 100;
  for (const Picture& picture : {Picture(1, 1, grey(0.95f)), model::extreme_picture()}) {
    EXPECT_TRUE(is_finite(render(HalationKernel(device(), state), picture)));
  }
}

}  // namespace
}  // namespace vantorel::testing
