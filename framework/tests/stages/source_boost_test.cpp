/*
 * Compares the source stage with a reference in double precision that develops a colour and then
 * exposes it. Development bends each channel around a midpoint, mixes that with a version that
 * takes over just its luma, and bends the two chroma values. The exposure multiplies the result by
 * a power of two, and the clamp comes last.
 */
#include "vantorel/framework/stages/source_boost.h"

#include "color_model.h"

namespace vantorel::testing {
namespace {

using namespace model;

// An odd curve through 0 that nears -1 and 1, so one formula serves both sides of the midpoint.
double logistic(double x) { return 2 / (1 + std::exp(-x)) - 1; }

/// Outside its domain the inverse curve is infinite here, which the clamp that follows makes black or white.
double bent(double x, double strength) {
  // Near zero strength the curve is a straight line, while its formula would tend to 0 / 0.
  if (std::abs(strength) < 1e-4) return x;
  if (strength > 0) return logistic(x * strength) / logistic(strength);
  // Solves the logistic curve for its argument, so -1, 0 and 1 stay in place as they do for
  // positive strength.
  return std::log(1 / std::clamp(x * logistic(-strength) / 2 + 0.5, 0.0, 1.0) - 1) / strength;
}

struct Development {
  float contrast, midtone_point, color_contrast, color_boost;
};

Rgb developed(const Rgb& color, const Development& sliders) {
  const double midpoint = 0.5 - sliders.midtone_point / 100;
  Rgb curved = color;
  for (double& v : curved) v = std::clamp(midpoint + bent(v - midpoint, sliders.contrast / 20), 0.0, 1.0);
  const Rgb rgb = mix(with_luma(color, luma_601(curved)), curved, sliders.color_contrast / 100);

  // The small offset puts a slider at 0 on the positive side with a strength of 1e-5, where `bent`
  // returns its input and the chroma stays as it was.
  const double boost = sliders.color_boost / 20 + 1e-5;
  const auto chroma = [&](double v) { return boost >= 0 ? bent(2 * v, boost) / 2 : bent(v, boost); };
  return transformed({{{1, 0, 1.13983}, {1, -0.39465, -0.58060}, {1, 2.03211, 0}}},
                     {luma_601(rgb), chroma(dot(rgb, {-0.14713, -0.28886, 0.436})),
                      chroma(dot(rgb, {0.615, -0.51499, -0.10001}))});
}

State state_of(const Development& sliders, float stops) {
  State state;
  states::Developer& developer = state.input.developer;
  developer.enabled = true;
  developer.contrast.value = sliders.contrast;
  developer.midtone_point.value = sliders.midtone_point;
  developer.color_contrast.value = sliders.color_contrast;
  developer.color_boost.value = sliders.color_boost;
  state.input.camera.exposure.compensation = stops;
  return state;
}

TEST(SourceBoost, OnlyExposesWithoutTheDeveloper) {
  State state = state_of({80, 10, 50, 80}, 0.75f);
  state.input.developer.enabled = false;
  SourceBoost stage(device(), state);
  EXPECT_TRUE(follows(stage, [](const Rgb& color) { return clamped(color * std::exp2(0.75)); }));
}

TEST(SourceBoost, DevelopsBeforeItExposes) {
  const struct {
    const char* name;
    Development sliders;
  } cases[] = {
      {"neutral", {0, 0, 100, 0}},
      {"barely moved", {0.01f, 0, 100, -0.01f}},
      {"steep", {70, 15, 40, 55}},
      {"flat", {-45, -20, 0, -60}},
      {"flat beyond the inverse curve's domain", {-100, 50, 100, -100}},
  };
  // The "barely moved" sliders give strengths of 0.0005 and -0.00049, just past the 1e-4 at which
  // the curves set in, one on each side of zero.
  for (const auto& c : cases) {
    SourceBoost stage(device(), state_of(c.sliders, -0.25f));
    EXPECT_TRUE(follows(stage, [&](const Rgb& color) {
      return clamped(developed(color, c.sliders) * std::exp2(-0.25));
    })) << c.name;
  }
}

}  // namespace
}  // namespace vantorel::testing
