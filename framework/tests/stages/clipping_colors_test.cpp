/*
 * Checks the stage that paints a pixel blue at or below the low level and red at or above the high
 * one, and otherwise leaves its colour alone.
 */
#include "vantorel/framework/stages/clipping_colors.h"

#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

TEST(ClippingColors, MarksWhatReachesEitherLevel) {
  constexpr Pixel blue{0, 0, 1};
  constexpr Pixel red{1, 0, 0};
  // An empty `mark` expects the colour back unchanged. In the last case 0.5 reaches both levels,
  // and blue wins.
  const struct {
    states::ClippingColors levels;
    Pixel color;
    std::optional<Pixel> mark;
  } cases[] = {
      {{}, grey(4.9f / 255), blue},
      {{}, grey(5.1f / 255), {}},
      {{}, grey(249.9f / 255), {}},
      {{}, grey(250.1f / 255), red},
      {{}, {0, 0, 0.2f}, {}},  // The weights of Rec. 709 would find it crushed.
      {{.low = 0, .high = 1}, grey(0), blue},
      {{.low = 0, .high = 1}, grey(1), red},
      {{.low = 0.6f, .high = 0.4f}, grey(0.5f), blue},
  };
  ClippingColorsKernel kernel(device(), {});
  for (auto [levels, color, mark] : cases) {
    kernel.update({.output = {.clipping_colors = levels}});
    Pixel expected = mark.value_or(color);
    // The mark replaces the colour only; the pixel keeps its alpha.
    color.a = expected.a = 0.25f;
    EXPECT_TRUE(is_near(render_in_place(kernel, Picture(1, 1, color)).at(0, 0), expected, 0)) << color;
  }
}

}  // namespace
}  // namespace vantorel::testing
