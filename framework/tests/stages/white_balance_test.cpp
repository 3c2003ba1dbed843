/*
 * Compares the white balance with the colour model's own adaptation, for neutral sliders, opposite
 * extremes and a point between.
 */
#include "vantorel/framework/stages/white_balance.h"

#include "color_model.h"

namespace vantorel::testing {
namespace {

using namespace model;

TEST(WhiteBalance, AdaptsToTheChosenWhite) {
  for (const auto& sliders : {math::float2{0, 0}, {100, -100}, {-100, 100}, {-35, -60}}) {
    State state;
    state.input.wb.temperature.value = sliders.x;
    state.input.wb.tint.value = sliders.y;
    WBKernel stage(device(), state);
    // The sliders scale by 0.008, so their end at 100 is an offset of 0.8.
    EXPECT_TRUE(follows(
        stage, [&](const Rgb& color) { return white_balanced(color, sliders.x * 0.008, sliders.y * 0.008); }))
        << sliders.x << ", " << sliders.y;
  }
}

}  // namespace
}  // namespace vantorel::testing
