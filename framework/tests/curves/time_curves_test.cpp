/*
 * Checks random curves that yield one value a render, first on their own and then as TimeCurves
 * applies them to a State for breath, weave and damage. A curve is driven by update() followed by
 * next(), which take() repeats. As the values are random, the tests look at limits, counts and
 * extremes over many renders, and at the exact values where a curve rests or starts.
 * TimeCurves::update() writes into the State it is given, so a test must restore the sliders
 * before the next render wherever it relies on them.
 */
#include "vantorel/framework/curves/time_curves.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <thread>

namespace vantorel {
namespace {

using ::testing::AllOf;
using ::testing::Each;
using ::testing::Ge;
using ::testing::Le;

// Lies outside the value ranges of the shapes used with it, so that an edge cannot be mistaken for
// a random key.
constexpr float edge = 7;

std::vector<float> take(RandomTimeCurve& curve, const RandomTimeCurve::Shape& shape, int count) {
  std::vector<float> values;
  for (int i = 0; i < count; ++i) {
    curve.update(shape);
    values.push_back(curve.next());
  }
  return values;
}

TEST(RandomTimeCurve, RunsStraightBetweenKeysAndReturnsToItsEdge) {
  RandomTimeCurve curve(edge);
  // With a period of 4 and a length of 2 the keys fall on renders 0, 4 and 8. The outer two are
  // the edge and the one at 4 is random between 1 and 2, so a value between keys is the mean of
  // its neighbours.
  const auto v = take(curve, {1, 2, 4, 2}, 9);
  EXPECT_EQ(v[0], edge);
  EXPECT_EQ(v[8], edge);
  for (const int i : {1, 2, 3, 5, 6}) EXPECT_NEAR(v[i], (v[i - 1] + v[i + 1]) / 2, 1e-5) << i;
  EXPECT_THAT(v[4], AllOf(Ge(1), Le(2)));
  EXPECT_EQ(take(curve, {1, 2, 5, 2}, 1)[0], edge) << "a new shape starts a new cycle";
}

TEST(RandomTimeCurve, FillsItsRangeFromSeveralThreads) {
  const auto check = [] {
    RandomTimeCurve curve;
    const auto values = take(curve, {-1, 3, 1, 10'000}, 10'000);
    EXPECT_THAT(values, Each(AllOf(Ge(-1), Le(3))));
    // The part above 2 is a quarter of the range from -1 to 3, hence 2500 of 10,000 values. The
    // standard deviation of that count is sqrt(10,000 * 0.25 * 0.75), about 43, and eight of them
    // make about 350.
    EXPECT_NEAR(std::ranges::count_if(values, [](float v) { return v > 2; }), 2500, 350)
        << "eight deviations";
  };
  const std::jthread other(check);
  check();
}

TEST(RandomTimeCurve, RandomTimingOvershootsUnlessThePeriodIsOne) {
  RandomTimeCurve curve(edge);
  EXPECT_THAT(take(curve, {0, 1, 1, 24, true}, 100), Each(edge));
  // Keys are no lower than 0 and the edge is 7, so a value below 0 can only come from
  // overshooting.
  EXPECT_LT(std::ranges::min(take(curve, {0, 1, 4, 120, true}, 1000)), 0);
}

TEST(RandomTimeCurve, SurvivesAnyPeriodAndLength) {
  RandomTimeCurve curve(edge);
  EXPECT_THAT(take(curve, {0, 1, INT_MIN, 0}, 5), Each(edge));
  for (const bool random_timing : {false, true}) {
    // The two larger periods times a length of INT_MAX go far past the range of an int, and the
    // values must stay finite all the same.
    for (const int period : {1, 65'536, INT_MAX}) {
      for (const float v : take(curve, {0, 1, period, INT_MAX, random_timing}, 1000))
        ASSERT_TRUE(std::isfinite(v));
    }
  }
}

/// Expects a value of the state to swing over `centre` ± `amplitude`, almost to both ends, in many renders.
void expect_swing(const State& panels, float (*read)(const State&), float centre, float amplitude) {
  TimeCurves curves;
  std::vector<float> values;
  for (int i = 0; i < 3000; ++i) {
    // A fresh copy for each render starts again from the sliders, as update() overwrites them.
    State state = panels;
    curves.update(state);
    values.push_back(read(state) - centre);
  }
  const auto [low, high] = std::ranges::minmax(values);
  // Each end must come within about 0.92 to 1.00 of the amplitude. An amplitude of 0 makes the
  // tolerance 0 as well, so the value must then equal the centre exactly.
  EXPECT_NEAR(low, -0.96f * amplitude, 0.041f * amplitude);
  EXPECT_NEAR(high, 0.96f * amplitude, 0.041f * amplitude);
}

TEST(TimeCurves, BreathDriftsAboutTheSlidersOfEnabledStagesOnly) {
  State state;
  states::Print& print = state.print_options;
  print.exposure = print.tonal_contrast.value = print.color_head.cyan.value = 1;
  state.film_breath.impact.value = 50;
  for (const bool breath : {false, true}) {
    for (const bool stages : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "breath " << breath << ", stages " << stages);
      state.film_breath.enabled = breath;
      print.enabled = print.color_head.enabled = stages;
      // A disabled stage loses its slider value but still takes the drift, now about 0. The impact
      // of 50 halves each swing: exposure moves by 0.02 * 0.5 = 0.01 to either side.
      const float centre = stages ? 1 : 0, amount = breath ? 0.5f : 0;
      expect_swing(
          state, [](const State& s) { return s.print_options.exposure; }, centre, 0.02f * amount);
      expect_swing(
          state, [](const State& s) { return s.print_options.tonal_contrast.value; }, centre, 0.4f * amount);
      expect_swing(
          state, [](const State& s) { return s.print_options.color_head.cyan.value; }, centre, 0.5f * amount);
    }
  }
}

TEST(TimeCurves, BreathRestsWhileNothingTakesItAndThenStartsAtItsEdge) {
  State state;
  states::Print& print = state.print_options;
  print.enabled = false;
  TimeCurves curves;
  for (int render = 0; render < 5; ++render) {
    // Set again on each pass, because update() puts the disabled stages back to neutral.
    print.exposure = print.tonal_contrast.value = 1;
    print.color_head = {.available = false, .yellow = {3}, .preserve_density = true};
    curves.update(state);
    ASSERT_EQ(std::tie(print.exposure, print.tonal_contrast.value), std::tuple(0, 0));
    ASSERT_EQ(std::tie(print.color_head.available, print.color_head.yellow.value,
                       print.color_head.preserve_density),
              std::tuple(true, 0, false));
  }

  state.film_breath.enabled = true;
  curves.update(state);
  // Exactly 0 after five earlier renders shows that the curves did not advance while breath was
  // off.
  EXPECT_EQ(std::tie(print.exposure, print.tonal_contrast.value, print.color_head.yellow.value),
            std::tuple(0, 0, 0));
  curves.update(state);
  EXPECT_NE(print.exposure, 0) << "the second render moves towards the first key";
}

TEST(TimeCurves, WeaveFollowsBothImpactsAndZoomsForItsWidestSwing) {
  State state;
  state.gate_weave.enabled = true;
  state.gate_weave.translate_curve_y.impact.value = 100;
  // The two halves multiply to the quarter found in each amplitude below.
  state.gate_weave.impact.value = state.output.opacity.value = 50;
  expect_swing(
      state, [](const State& s) { return s.gate_weave.translate_x; }, 0, 0.00025f / 4);
  expect_swing(
      state, [](const State& s) { return s.gate_weave.translate_y; }, 0, 0.0025f / 4);
  expect_swing(
      state, [](const State& s) { return s.gate_weave.angle; }, 0, 0.0005f / 4);

  TimeCurves curves;
  curves.update(state);
  // The zoom follows from the settings and not from the current random offset, so it holds steady:
  // 1 / 1.0125, about 0.988.
  EXPECT_FLOAT_EQ(state.gate_weave.scale, 1 / (1 + 0.05f / 4));
  state.gate_weave.auto_zoom = false;
  curves.update(state);
  EXPECT_EQ(state.gate_weave.scale, 1);
  // The new value does not switch the weave on, and update() must then replace the leftover scale,
  // shift and angle with neutral ones.
  state.gate_weave = {.scale = 2, .translate_x = 1, .angle = 1};
  curves.update(state);
  EXPECT_EQ(std::tie(state.gate_weave.scale, state.gate_weave.translate_x, state.gate_weave.angle),
            std::tuple(1, 0, 0));
}

TEST(TimeCurves, DamageFlickersWithinItsLimitsUnlessSteadyOrFrozen) {
  State state;
  states::FilmDamage& damage = state.film_damage;
  TimeCurves curves;
  curves.update(state);
  // Added after the first update, so the curves have to cope with a type that turns up later.
  damage.set_damage_type({.id = "added later"});
  const auto factor_range = [&] {
    std::vector<float> factors;
    for (int i = 0; i < 1000; ++i) {
      // Reset before each update, so that a 0.5 coming back means the factor was left alone.
      damage.damage_types().back().amount_factor = 0.5f;
      curves.update(state);
      factors.push_back(damage.damage_types().back().amount_factor);
    }
    return std::pair(std::ranges::min(factors), std::ranges::max(factors));
  };

  // The settings below build on each other, so their order matters.
  EXPECT_EQ(factor_range(), std::pair(0.5f, 0.5f));
  damage.enabled = true;
  EXPECT_EQ(factor_range(), std::pair(1.0f, 1.0f));
  damage.period = 2;
  // The factor reaches 0.01 but never goes below it, and with an opacity of 0 it stays there.
  EXPECT_EQ(factor_range(), std::pair(0.01f, 1.0f));
  state.output.opacity.value = 0;
  EXPECT_EQ(factor_range(), std::pair(0.01f, 0.01f));
  damage.amount_jitter = false;
  EXPECT_EQ(factor_range(), std::pair(1.0f, 1.0f));
  // Freezing leaves the factor untouched, where switching off the jitter alone sets it to 1.
  damage.freeze = true;
  EXPECT_EQ(factor_range(), std::pair(0.5f, 0.5f));
}

}  // namespace
}  // namespace vantorel
