/*
 * Checks FilmExpandKernel against fixed colours, one flat picture per case, and then on an extreme
 * picture that must only stay finite. The stage runs in place, so it overwrites the texture it
 * reads.
 */
#include "vantorel/framework/stages/film_expand.h"

#include "color_model.h"

namespace vantorel::testing {
namespace {

TEST(FilmExpand, StretchesBetweenItsPoints) {
  const struct {
    const char* name;
    float black, white;
    int mode;
    float impact;
    Pixel input, expected;
  } cases[] = {
      {"defaults only clamp", 0, 100, VNTL_Normal, 1, {-0.5f, 0.4f, 1.5f, 0.3f}, {0, 0.4f, 1, 0.3f}},
      {"stretch", 10, 60, VNTL_Normal, 1, {0.05f, 0.35f, 0.7f}, {0, 0.5f, 1}},
      {"lifted black", -20, 100, VNTL_Normal, 1, grey(0.1f), grey(0.25f)},
      {"impact acts twice", 0, 50, VNTL_Normal, 0.5f, grey(0.2f), grey(0.25f)},
      // Doubling raises the luma by 0.299 * 0.1 + 0.587 * 0.2 + 0.114 * 0.3.
      {"luma keeps the colour", 0, 50, VNTL_Luminosity, 1, {0.1f, 0.2f, 0.3f}, {0.2815f, 0.3815f, 0.4815f}},
      {"luma of a grey above white", 0, 100, VNTL_Luminosity, 1, grey(1.5f), grey(1)},
      {"equal points are a threshold", 30, 30, VNTL_Normal, 1, {0.2f, 0.3f, 0.4f}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    State state;
    // The points are percentages: from 10 to 60, 0.35 becomes (0.35 - 0.1) / 0.5 = 0.5.
    state.expand.blacks.value = c.black;
    state.expand.whites.value = c.white;
    // An impact of 0.5 weighs 0.25: with white at 50, 0.2 stretches to 0.4 and ends at 0.2 + 0.25
    // x 0.2 = 0.25.
    state.expand.value = {c.mode, c.impact};
    FilmExpandKernel stage(device(), state);
    EXPECT_TRUE(is_near(render_in_place(stage, Picture(3, 2, c.input)), Picture(3, 2, c.expected), 1e-5f))
        << c.name;
    EXPECT_TRUE(is_finite(render_in_place(stage, model::extreme_picture()))) << c.name;
  }
}

}  // namespace
}  // namespace vantorel::testing
