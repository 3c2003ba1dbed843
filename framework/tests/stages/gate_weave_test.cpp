/*
 * Checks GateWeaveKernel against a model that finds, for each output pixel, the place in the
 * source it is read from.
 */
#include "vantorel/framework/stages/gate_weave.h"

#include <cmath>
#include <complex>

#include "vantorel/testing/device.h"
#include "vantorel/testing/sampling_model.h"

namespace vantorel::testing {
namespace {

using namespace model;

/// Turns in pixels, where no aspect ratio can shear the picture.
Picture woven(const Picture& source, const states::GateWeave& pose) {
  return {source.width, source.height, [&](int x, int y) {
            const std::complex<double> offset(x - source.width / 2.0, y - source.height / 2.0);
            // The pose moves the reading position, not the picture, so a scale of 0.9 reads a
            // smaller area and enlarges it.
            const std::complex<double> moved = offset * std::polar<double>(pose.scale, -pose.angle);
            const double u = moved.real() / source.width + pose.translate_x + 0.5;
            const double v = moved.imag() / source.height + pose.translate_y + 0.5;
            // Positions outside the source keep the pixel already there: at a shift of 0.13 across
            // 17 pixels, columns 15 and 16 read past the right edge and stay as they were.
            return std::min(u, v) < 0 || std::max(u, v) > 1 ? source.at(x, y) : filtered(source, u, v);
          }};
}

TEST(GateWeave, MovesThePictureAndLeavesUncoveredBordersUnshifted) {
  const struct {
    const char* name;
    states::GateWeave pose;
  } cases[] = {
      {"at rest", {}},
      {"shifted one way", {.translate_x = 0.13f, .translate_y = -0.21f}},
      {"shifted the other way", {.translate_x = -0.13f, .translate_y = 0.21f}},
      {"turned and zoomed", {.scale = 0.9f, .translate_x = 0.02f, .angle = 0.3f}},
  };
  // A sampler may keep only eight bits of a position between two texels.
  constexpr float tolerance = 1.0f / 256;
  for (const auto& c : cases) {
    State state;
    state.gate_weave = c.pose;
    GateWeaveKernel stage(device(), state);
    for (const Picture& source : {random_picture(17, 9), random_picture(1, 1)}) {
      const Picture expected = woven(source, c.pose);
      // In place, the borders and the moved pixels must still come from the picture as it was
      // before the stage wrote to it.
      EXPECT_TRUE(is_near(render_in_place(stage, source), expected, tolerance)) << c.name;
      EXPECT_TRUE(is_near(render(stage, source), expected, tolerance)) << c.name;
    }
  }
}

}  // namespace
}  // namespace vantorel::testing
