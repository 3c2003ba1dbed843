#include "vantorel/framework/stages/output_blend.h"

#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

TEST(OutputBlend, FadesTheLookInAndRestoresAlpha) {
  const Picture look(5, 3, {1.5f, 0, 0.5f, 1});
  const Texture original = upload(Picture(2, 2, {0.5f, -0.4f, 0.5f, 0.25f}));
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

}  // namespace
}  // namespace vantorel::testing
