/*
 * Checks FilmSaturationKernel in place on flat colours, and that extreme input stays finite. The
 * distance from luma scales by the squared slider: at 50, red goes from 0.8 to 0.4022 + 0.25 x
 * 0.3978 = 0.50165, while at 100 the colours are only clamped.
 */
#include "vantorel/framework/stages/film_saturation.h"

#include "color_model.h"

namespace vantorel::testing {
namespace {

using namespace model;

TEST(FilmSaturation, ScalesChromaByTheSquareOfItsSlider) {
  // The luma of this colour is 0.4022.
  constexpr Pixel color{0.8f, 0.2f, 0.4f, 0};
  const struct {
    float saturation;
    Pixel input, expected;
  } cases[] = {
      {100, {-0.5f, 0.4f, 1.5f, 0.3f}, {0, 0.4f, 1}},
      {50, color, {0.50165f, 0.35165f, 0.40165f}},
      {0, color, grey(0.4022f)},
  };
  for (const auto& c : cases) {
    State state;
    state.print_options.saturation.value = c.saturation;
    FilmSaturationKernel stage(device(), state);
    EXPECT_TRUE(is_near(render_in_place(stage, Picture(2, 2, c.input)), Picture(2, 2, c.expected), 1e-5f))
        << c.saturation;
    EXPECT_TRUE(is_finite(render_in_place(stage, extreme_picture()))) << c.saturation;
  }
}

}  // namespace
}  // namespace vantorel::testing
