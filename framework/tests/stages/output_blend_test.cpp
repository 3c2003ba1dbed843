/*
 * Renders the output blend over small pictures and compares it with a linear mix of original and
 * look. The original goes to the kernel as a texture when it is built, and the look is rendered in
 * place, so the result has the look's size but takes its alpha from the original.
 */
#include "vantorel/framework/stages/output_blend.h"

#include "vantorel/testing/device.h"
#include "vantorel/testing/sampling_model.h"

namespace vantorel::testing {
namespace {

TEST(OutputBlend, FadesTheLookInAndRestoresAlpha) {
  const Picture look(5, 3, {1.5f, 0, 0.5f, 1});
  const Texture original = upload(Picture(2, 2, {0.5f, -0.4f, 0.5f, 0.25f}));
  // At opacity 25 red is 0.5 + (1.5 - 0.5) x 0.25 = 0.75 and green is -0.4 x 0.75 = -0.3, so
  // values outside 0 to 1 must pass unclamped.
  const struct {
    float opacity;
    Pixel expected;
  } cases[] = {
      {100, {1.5f, 0, 0.5f, 0.25f}}, {25, {0.75f, -0.3f, 0.5f, 0.25f}}, {0, {0.5f, -0.4f, 0.5f, 0.25f}}};

  State state;
  OutputBlendKernel stage(device(), state, original);
  for (const auto& c : cases) {
    state.output.opacity.value = c.opacity;
    stage.update(state);
    EXPECT_TRUE(is_near(render_in_place(stage, look), Picture(5, 3, c.expected), 1e-6f)) << c.opacity;
  }
}

TEST(OutputBlend, ResamplesAnUntouchedPictureOfAnotherSize) {
  const Picture original = random_picture(4, 3, -0.5f, 1.5f);
  const Picture look = random_picture(7, 5, -0.5f, 1.5f, 2);
  const Picture resampled = model::resampled(original, look.width, look.height);
  // Opacity 0 still has to resample, as the original has another size than the target.
  for (const float opacity : {0.0f, 40.0f}) {
    State state;
    state.output.opacity.value = opacity;
    OutputBlendKernel stage(device(), state, upload(original));
    const Picture expected(look.width, look.height, [&](int x, int y) {
      Pixel blend = resampled.at(x, y) + (look.at(x, y) - resampled.at(x, y)) * (opacity / 100);
      blend.a = resampled.at(x, y).a;
      return blend;
    });
    EXPECT_TRUE(is_near(render_in_place(stage, look), expected, 1e-5f)) << opacity;
  }
}

}  // namespace
}  // namespace vantorel::testing
