/*
 * Compares the vignette with a reference that darkens or brightens each pixel by its distance from
 * a centre. Each case pairs slider values with the falloff they should amount to, so the reference
 * never reads the sliders itself. Extreme input is checked just for finite results.
 */
#include "vantorel/framework/stages/vignette.h"

#include "color_model.h"

namespace vantorel::testing {
namespace {

using namespace model;

/// In picture heights, with the centre in fractions of the picture.
struct Falloff {
  // The stretches multiply the distance, so a larger one narrows the vignette along its axis. The
  // weight rises from 0 at `start` to 1 at `end`.
  double centre_x, centre_y, stretch_x, stretch_y, start, end, stops, opacity;
};

Picture vignetted(const Picture& source, const Falloff& falloff) {
  return {source.width, source.height, [&](int x, int y) {
            const double distance =
                std::hypot((x + 0.5 - falloff.centre_x * source.width) * falloff.stretch_x,
                           (y + 0.5 - falloff.centre_y * source.height) * falloff.stretch_y) /
                source.height;
            const double weight = smoothstep((distance - falloff.start) / (falloff.end - falloff.start));
            const Rgb color = rgb_of(source.at(x, y));
            return pixel_of(
                blend_normal(color, mix(color, color * std::exp2(falloff.stops), weight), falloff.opacity));
          }};
}

TEST(Vignette, FollowsItsSliders) {
  using states::Vignette;
  // Midpoint and feather give start and end, 0.4 - 0.25 = 0.15 and 0.4 + 0.25 = 0.65. Without
  // feather a thin band from 0.4999 to 0.501 remains, which keeps the division defined. Mask view
  // and dragging show a fixed vignette of -3 stops at full opacity, even with the opacity slider
  // at 0.
  const struct {
    const char* name;
    Vignette options;
    Falloff expected;
  } cases[] = {
      {"defaults", {}, {0.5, 0.5, 1, 1, -0.5, 1.5, -0.25, 1}},
      {"narrow, brightening and off centre",
       {.gradient = {percentage(40), percentage(25)},
        .exposure = {1.5f},
        .position = {{-1, 0.5f}},
        .ratio = percentage(80),
        .opacity = percentage(60)},
       {0, 0.75, 1.6, 1, 0.15, 0.65, 1.5, 0.6}},
      {"flat and without feather",
       {.gradient = {percentage(50), percentage(0)}, .exposure = {-2}, .ratio = percentage(25)},
       {0.5, 0.5, 1, 1.5, 0.4999, 0.501, -2, 1}},
      {"mask view", {.mask_view = {true}, .opacity = percentage(0)}, {0.5, 0.5, 1, 1, 0.4999, 0.501, -3, 1}},
      {"dragging", {.position = {{}, true}}, {0.5, 0.5, 1, 1, 0.4999, 0.501, -3, 1}},
  };
  for (const auto& c : cases) {
    State state;
    state.vignette_options = c.options;
    VignetteKernel stage(device(), state);
    for (const Picture& source : {random_opaque_picture(17, 9, -0.2f, 1.2f), random_opaque_picture(1, 1)}) {
      EXPECT_TRUE(is_near(render_in_place(stage, source), vignetted(source, c.expected), 1e-4f)) << c.name;
    }
    EXPECT_TRUE(is_finite(render_in_place(stage, extreme_picture()))) << c.name;
  }
}

}  // namespace
}  // namespace vantorel::testing
