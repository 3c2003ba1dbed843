/*
 * Compares both settings of FilmNormalizeKernel with a model in doubles that chains a Rec. 709
 * curve with an sRGB one, channel by channel.
 */
#include "vantorel/framework/stages/film_normalize.h"

#include "color_model.h"

namespace vantorel::testing {
namespace {

using namespace model;

TEST(FilmNormalize, ChangesBetweenTheCurvesOfRec709AndSrgb) {
  // Both curves change from line to power at the same point, since 0.018 x 4.5 = 0.081.
  const auto decoded = [](double v) { return v < 0.081 ? v / 4.5 : std::pow((v + 0.099) / 1.099, 1 / 0.45); };
  const auto encoded = [](double v) { return v < 0.018 ? v * 4.5 : 1.099 * std::pow(v, 0.45) - 0.099; };

  FilmNormalizeKernel to_srgb(device(), false);
  EXPECT_TRUE(follows(
      to_srgb, [&](const Rgb& color) -> Rgb { return Rgb(color.apply(decoded)).apply(srgb_encoded); }));
  FilmNormalizeKernel reversed(device(), true);
  EXPECT_TRUE(follows(
      reversed, [&](const Rgb& color) -> Rgb { return Rgb(color.apply(encoded)).apply(srgb_decoded); }));
}

}  // namespace
}  // namespace vantorel::testing
