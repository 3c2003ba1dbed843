/*
 * Compares the assembler, the transform and the overlay with pictures computed on the CPU. The
 * assembler tests build on TinyGate, whose samples are simple functions of column, row and
 * variant, so the expected values follow by arithmetic. The other two feed random pictures to a
 * kernel and repeat its coordinate mapping in double precision, with model::filtered standing for
 * the device's linear filter.
 */
#include <cmath>

#include "tiny_gate.h"
#include "vantorel/framework/overscan/overscan_assembler.h"
#include "vantorel/framework/overscan/overscan_overlay_kernel.h"
#include "vantorel/framework/overscan/transform_kernel.h"
#include "vantorel/testing/device.h"
#include "vantorel/testing/sampling_model.h"

namespace vantorel::testing {
namespace {

/// Some devices filter with only 8 fractional bits.
constexpr float filter_tolerance = 8e-3f;

struct Assembled {
  Picture frame;
  Picture mask;
};

// Each call starts with a cache of its own, so no layer carries over from another case. A failed
// assembly throws from value() and ends the test.
Assembled assemble(const TinyGate& gate, const states::Overscan& options) {
  const CommandQueue queue = device().queue;
  GateCache cache;
  const auto layer =
      OverscanAssembler(queue, gate.definition, options, cache).assemble(TinyGate::size).value();
  return {download(layer.frame), download(layer.damage_mask)};
}

TEST(OverscanAssembler, JoinsTheStripsIntoTheExposedFrame) {
  TinyGate gate;
  // Offset and exposure add up to 3 stops, which is the factor of 8 below.
  gate.definition.exposure_offset = 1;
  states::Overscan options;
  options.exposure = 2;
  options.perforation_mode = states::Overscan::perforation_off;
  const auto [frame, mask] = assemble(gate, options);

  // Blue is 16 * variant * 8 / 256, or half the variant, so doubling it gives the variant back.
  // Variant 2 lands exactly on 1 and is not clipped.
  const Picture expected = TinyGate::frame(static_cast<int>(frame.at(0, 0).b * 2)).map([](Pixel samples) {
    // Samples of 32 and more reach 1, so red clips from column 8 on. In the transparent window the
    // colour is expected to be 0.
    const auto exposed = [&](float sample) { return samples.a > 0 ? std::min(sample * 8 / 256, 1.0f) : 0; };
    return Pixel{exposed(samples.r), exposed(samples.g), exposed(samples.b), samples.a / 256};
  });
  EXPECT_TRUE(is_near(frame, expected, 1e-3f));
  EXPECT_TRUE(is_near(mask, {16, 8, grey(1)}, 0));
}

TEST(OverscanAssembler, DrawsAndMasksThePerforatedSides) {
  using states::Overscan;
  // Flipping swaps the sides, so film perforated on the left alone is drawn on the right. Negative
  // holes of 8 darken to 4 with exposure -1, while positive holes stay at 200.
  const struct {
    bool left, right, flip;
    int mode;
    bool drawn_left, drawn_right;
    float level;  ///< A stop darker, which leaves bright holes alone.
  } cases[] = {
      {true, false, false, Overscan::perforation_negative, true, false, 4},
      {true, false, true, Overscan::perforation_positive, false, true, 200},
      {false, true, true, Overscan::perforation_positive, true, false, 200},
      {true, true, true, Overscan::perforation_negative, true, true, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    TinyGate gate;
    // The negative's sides are set for the positive modes as well: the third case expects a strip
    // that the positive's own right = false would not give.
    gate.definition.perforation_negative.left = c.left;
    gate.definition.perforation_negative.right = c.right;
    Overscan options;
    options.flip = c.flip;
    options.perforation_mode = c.mode;
    options.exposure = -1;
    const auto [frame, mask] = assemble(gate, options);

    for (const auto& [x, drawn] : {std::pair{0, c.drawn_left}, {15, c.drawn_right}}) {
      // A drawn strip has alpha 255 / 256, which leaves 1 / 256 of the mask. Where none is drawn,
      // row 4 has green 8 * 4 = 32, halved to 16 by the exposure.
      EXPECT_TRUE(is_near(mask.at(x, 4), grey(drawn ? 1 / 256.0f : 1), 5e-3f));
      EXPECT_NEAR(frame.at(x, 4).g, (drawn ? c.level : 16) / 256, 5e-3f);
    }
    EXPECT_TRUE(is_near(mask.at(8, 4), grey(1), 5e-3f));
  }
}

TEST(Transform, MovesTurnsAndScalesOnBlack) {
  const Picture source = random_picture(11, 7);
  for (const TransformKernel::Options& o :
       {TransformKernel::Options{0.13f, -0.07f, 0, 0.7f, 0.7f}, {-0.21f, 0.02f, 0.5f, 1.3f, 0.8f}}) {
    const Picture expected(11, 7, [&](int x, int y) {
      // Dividing v by the aspect before the rotation and multiplying afterwards puts both axes in
      // the same unit, so the picture turns without shearing.
      const double aspect = 11 * o.scale_x / (7 * o.scale_y);
      const double u = x / 10.0 + o.x - 0.5;
      const double v = (y / 6.0 + o.y - 0.5) / aspect;
      const double pu = (std::cos(o.angle) * u + std::sin(o.angle) * v) / o.scale_x + 0.5;
      const double pv = (std::cos(o.angle) * v - std::sin(o.angle) * u) / o.scale_y * aspect + 0.5;
      // The cast rounds towards zero, so a position less than a pixel before the first column
      // still counts as column 0: pu = -0.05 gives -0.55 and then 0.
      const int column = static_cast<int>(pu * 11);
      const int row = static_cast<int>(pv * 7);
      return column < 0 || column >= 11 || row < 0 || row >= 7 ? grey(0) : model::filtered(source, pu, pv);
    });
    TransformKernel kernel(device(), o);
    EXPECT_TRUE(is_near(render(kernel, source), expected, filter_tolerance));
    EXPECT_TRUE(is_near(render_in_place(kernel, source), expected, filter_tolerance));
  }

  // A scale of 0 would divide by zero in the mapping; the result must still be plain black.
  TransformKernel vanishing(device(), {.scale_x = 0, .scale_y = 0});
  EXPECT_TRUE(is_near(render(vanishing, random_picture(4, 2)), {4, 2, grey(0)}, 0));
  // A 1 x 1 picture has no width - 1 to divide a position by, and must still come back unchanged.
  for (const Picture& flat : {Picture(1, 1, grey(0.5f)), Picture(11, 7, grey(0.5f))})
    EXPECT_TRUE(is_near(render(TransformKernel(device(), {}), flat), flat, 1e-5f));
}

TEST(OverscanOverlay, CentresTheFrameAndRepeatsItAsAStrip) {
  const Picture source = random_picture(8, 13, -0.5f, 1.5f);
  // The sizes cover a frame that fills the picture, one that is only shorter, one smaller both
  // ways and one larger both ways, where the offsets turn negative: (8 - 13) / 2 is -2.
  for (const auto& size : {std::pair{8, 13}, {8, 7}, {5, 3}, {13, 18}}) {
    const Picture frame = random_picture(size.first, size.second, 0, 1, 2);
    const Picture expected(8, 13, [&](int x, int y) {
      const double column = x - (8 - frame.width) / 2;
      const double row = y - (13 - frame.height) / 2;
      // Counts frame heights from the frame's own rows, which are 0. A 5 x 3 frame starts at row
      // 5, so row 0 gives floor(-5 / 3) = -2.
      const double away = std::floor(row / frame.height);
      const bool beside = away == 0 && (column < 0 || column >= frame.width);
      // The picture repeats with the frame's height: at row 0 of the 5 x 3 case it is read at row
      // 0 + 2 * 3 = 6. Black shows just beside the frame, in its own rows.
      const Pixel base = beside ? grey(0) : model::filtered(source, x / 8.0, (y - away * frame.height) / 13);
      // The frame itself is shifted by one height at most, so in that case row 0 reads it at -5 /
      // 3 + 1 = -0.67, outside its range, and the filter's edge rule decides.
      const Pixel over =
          model::filtered(frame, column / frame.width, row / frame.height - std::clamp(away, -1.0, 1.0));
      const Pixel mixed = base + (over - base) * over.a;
      const auto unit = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
      return Pixel{unit(mixed.r), unit(mixed.g), unit(mixed.b)};
    });
    EXPECT_TRUE(
        is_near(render(OverscanOverlayKernel(device(), upload(frame)), source), expected, filter_tolerance))
        << frame.height;
  }
}

}  // namespace
}  // namespace vantorel::testing
