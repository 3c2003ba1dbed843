#include "vantorel/framework/stages/bloom.h"

#include "color_model.h"

namespace vantorel::testing {
namespace {

using model::Rgb;

// A ramp has the same gradient everywhere and passes through every blur, so its bloom can be worked out.
TEST(Bloom, FollowsItsFormulaOnARamp) {
  constexpr double slope = 0.005;
  constexpr int centre = 24;
  const auto ramp = [](double x) { return Rgb(Rgb{0.65, 0.55, 0.35} + slope * (x - centre)); };
  const Picture picture(2 * centre, 2, [&](int x, int) { return model::pixel_of(ramp(x), 0.4f); });

  // The luma is 0.557, so only the highest threshold setting lets it through whole.
  for (const auto& [highlights, passed] : {std::pair{80.0f, 0.7}, {100.0f, 1.0}}) {
    State state;
    states::Bloom& options = state.bloom_options;
    options.bloom.thresholds.upper_value = highlights;
    options.bloom.diffusion_amount.value = 0;
    options.edges_mask.details_radius.value = 100;
    options.lights_mask_level.value = 50;
    options.saturation.value = 40;

    const Rgb emitted = ramp(centre - 1) * passed;  // The box average lies one pixel back.
    const double edge = 3 * 2 * std::pow(3 * 8 * slope, 2);
    const Rgb glow = emitted * std::exp2(2.5 * 0.55) * (1 - model::luma_601(emitted)) * edge;
    const Rgb added = glow * (1 - 0.5 * std::pow(model::luma_601(ramp(centre)), 0.25)) * 0.6;
    const Rgb expected = model::mix(Rgb(model::luma_601(added), 3), added, 0.4);

    // The edge map is the square of a difference of half floats.
    FilmBloomKernel stage(device(), state);
    EXPECT_TRUE(is_near(render_in_place(stage, picture).at(centre, 1),
                        model::pixel_of(ramp(centre) + expected, 0.4f), 6e-4f));
    options.mask_view.mode = true;
    stage.update(state);
    EXPECT_TRUE(is_near(render(stage, picture).at(centre, 1), model::pixel_of(expected, 0.4f), 6e-4f));
  }
}

TEST(Bloom, GlowsAroundALightButNotInItNorBeyondTheMask) {
  const Picture light(64, 2, [](int x, int) { return grey(std::abs(x - 32) < 4 ? 1 : 0); });
  State state;
  state.bloom_options.bloom.diffusion_amount.value = 10;
  state.bloom_options.edges_mask.details_radius.value = 100;
  FilmBloomKernel stage(device(), state);
  stage.set_overscan_mask(upload(Picture(64, 2, [](int x, int) { return grey(x < 32 ? 0 : 1); })));
  const Picture result = render(stage, light);
  EXPECT_GT(result.at(37, 1).g, 0.1f);
  EXPECT_GT(result.at(37, 1).g, 2 * result.at(41, 1).g);
  for (const int x : {27, 33, 60}) EXPECT_TRUE(is_near(result.at(x, 1), light.at(x, 1), 1e-5f)) << x;
}

TEST(Bloom, StaysFinite) {
  State state;
  state.bloom_options.basic_size = 2;
  for (const Picture& picture : {Picture(1, 1, grey(-1)), model::extreme_picture()}) {
    EXPECT_TRUE(is_finite(render(FilmBloomKernel(device(), state), picture)));
  }
}

}  // namespace
}  // namespace vantorel::testing
