/*
 * Frames test pictures in film gates and checks where the window, the vignette, the perforations
 * and the published mask end up. The helpers build a state for one gate and render it, turning the
 * picture for horizontal film, so that the tests can measure in upright coordinates whatever the
 * orientation. Expected positions are worked out from the gate's own measures. Where no gate can
 * be drawn, the kernel must neither call its observers nor offer a mask, and leaves just the
 * vignette.
 */
#include "vantorel/framework/stages/overscan.h"

#include <cmath>

#include "vantorel/framework/stages/vignette.h"
#include "vantorel/testing/device.h"
#include "vantorel/testing/gates.h"

namespace vantorel::testing {
namespace {

using states::Overscan;

// The picture's size as the gate sees it, with the film running vertically.
constexpr int width = 320;
constexpr int height = 200;

State framed_in(const Gate& gate) {
  State state;
  state.overscan.enabled = true;
  state.overscan.id = gate.id;
  return state;
}

// For horizontal film the picture is laid down before the kernel sees it and stood up afterwards,
// so one set of coordinates serves both orientations.
Picture frame(const State& state, const Picture& upright = gate_chart(width, height)) {
  OverscanKernel kernel(device(), state);
  if (state.overscan.film_orientation == Overscan::vertical) return render_in_place(kernel, upright);
  return stand_up(render_in_place(kernel, lay_down(upright)));
}

// Super 8's window is 2860 of 4096 pixels wide, and its centre lies 162 of them to the right.
constexpr double super_8_shift = 162.0 / 4096;
// About 1.199, as the square root of 162 / 4096 is 0.199.
const double super_8_margin = 1 + std::sqrt(super_8_shift);

TEST(Overscan, LargeSlidersScaleTheGateAndMoveThePicture) {
  State state = framed_in(gates[0]);
  Overscan& options = state.overscan;
  options.perforation_mode = Overscan::perforation_off;
  options.scale.value = 25;
  // A scale of 25 goes a quarter of the way from 1 to the full enlargement of 1.717, which gives
  // about 1.179.
  const double scale = 1 + (4096.0 / 2860 * super_8_margin - 1) / 4;
  expect_window(frame(state), gates[0], /*flip=*/false, scale);

  options.lens_zoom.value = 60;
  options.offset_x.value = 20;
  options.offset_y.value = -10;
  // Lens zoom 60 goes two fifths of the way to the widest zoom, which fits the frame's width into the window.
  const double zoom = 1 + (2860.0 / (4096 * super_8_margin) - 1) * 0.4;
  // The zoom comes to about 0.833. Each orientation starts from the same sliders, so a difference
  // in the result is due to the film's direction alone.
  for (const int orientation : {Overscan::vertical, Overscan::horizontal}) {
    options.film_orientation = orientation;
    const bool horizontal = orientation == Overscan::horizontal;
    // The scale of 25 leaves three quarters of the window's shift. An offset slider moves by its
    // value / 200, 20 giving 0.1, and on horizontal film the two offsets change places once the
    // picture stands upright.
    const double moved_x = super_8_shift * 0.75 + (horizontal ? -0.05 : 0.1);
    const double moved_y = horizontal ? 0.1 : -0.05;
    // The probed column lies an eighth of the width right of the centre, hence 0.25 / 2. Red and
    // green tell which point of the source is seen there: on vertical film red is 0.5 + (0.125 -
    // 0.1297) / 0.833, about 0.494.
    const Pixel expected{static_cast<float>(0.5 + (0.25 / 2 - moved_x) / zoom),
                         static_cast<float>(0.5 - moved_y / zoom), 0.8f};
    // The tolerance has to cover half a pixel, since the expected place is a pixel's edge and not
    // its centre: 0.5 / 200 / 0.833 is 0.003 down the height.
    EXPECT_TRUE(is_near(frame(state).at(width * 5 / 8, height / 2), expected, 4e-3f)) << orientation;
  }
}

TEST(Overscan, LargeVignetteLiesInTheWindowAndBeneathTheFilm) {
  State state = framed_in(gates[0]);
  state.overscan.perforation_mode = Overscan::perforation_off;
  state.overscan.film_orientation = Overscan::horizontal;
  const Picture source(width, height, grey(0.8f));
  const Picture plain = frame(state, source);
  state.vignette_options = {.enabled = true, .gradient = {percentage(30), percentage(20)}, .exposure = {-2}};
  state.vignette_options.ratio.value = 40;
  const Picture vignetted = frame(state, source);

  State upright = state;
  // Standing the film up turns the ratio round, so 40 in the frame matches -40 in a plain
  // vignette. The position runs from -1 to 1 across the picture, which is why the shift of the
  // window's centre is doubled.
  upright.vignette_options.ratio.value = -40;
  upright.vignette_options.position.coord.x = 2 * super_8_shift;
  const Picture expected = render(VignetteKernel(device(), upright), source);
  for (const auto& [x, y] : {std::pair{110, 100}, {230, 100}, {172, 55}})
    EXPECT_TRUE(is_near(vignetted.at(x, y), expected.at(x, y), 0.01f)) << x;
  // This point is on the film beside the window, where the vignette must change nothing.
  EXPECT_TRUE(is_near(vignetted.at(30, 100), plain.at(30, 100), 4e-3f));
}

TEST(Overscan, LargeGatePublishesItsMaskOnPicturesOfAnySize) {
  OverscanKernel kernel(device(), framed_in(gates[5]));
  std::string calls;
  for (const char name : {'a', 'b'}) {
    // The name is captured by copy, because the loop variable is gone by the time the observer is
    // called.
    kernel.add_overscan_observer(
        [&, name] { calls += name + std::to_string(kernel.get_overscan_mask()->get_width()); });
  }
  EXPECT_TRUE(is_finite(render_in_place(kernel, random_picture(9, 1))));
  EXPECT_TRUE(is_finite(render_in_place(kernel, random_picture(3, 40))));
  EXPECT_TRUE(is_finite(download(kernel.get_overscan_mask())));

  // No strips can be cut from a frame of one pixel.
  const Picture dot = random_picture(1, 1);
  EXPECT_TRUE(is_near(render_in_place(kernel, dot), dot, 0));
  // Observers run in the order they were added, and find the mask already at the new width: 9,
  // then 3. The frame of one pixel calls neither.
  EXPECT_EQ(calls, "a9b9a3b3");
}

TEST(Overscan, LargeMaskLiesUnderTheLitHolesInEitherOrientation) {
  State state = framed_in(gates[4]);
  state.overscan.perforation_mode = Overscan::perforation_positive;
  for (const int orientation : {Overscan::vertical, Overscan::horizontal}) {
    SCOPED_TRACE(orientation);
    state.overscan.film_orientation = orientation;
    const bool horizontal = orientation == Overscan::horizontal;
    OverscanKernel kernel(device(), state);
    const Picture chart = gate_chart(width, height);
    Picture framed = render_in_place(kernel, horizontal ? lay_down(chart) : chart);
    Picture mask = download(kernel.get_overscan_mask());
    // The loops below read both pictures at the same coordinates, so a mask of another size has to
    // end the test here.
    ASSERT_EQ(mask.width, framed.width);
    ASSERT_EQ(mask.height, framed.height);
    if (horizontal) {
      framed = stand_up(framed);
      mask = stand_up(mask);
    }

    // A positive's holes are lit, and the film between them is drawn by the frame, not the perforations.
    int holes_left = 0, holes_right = 0, stray = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const Pixel& cover = mask.at(x, y);
        const Pixel& seen = framed.at(x, y);
        const bool lit = seen.r > 0.99f && seen.g > 0.99f && seen.b > 0.99f;
        const bool hole = cover.r < 0.05f;
        if (hole) ++(x < width / 2 ? holes_left : holes_right);
        // A pixel is stray if it is dark inside a hole, lit where the mask is mostly film, or not
        // opaque in the mask. Cover between 0.05 and 0.5 is let through, as the soft edge of a
        // hole.
        stray += (hole && (seen.r < 0.9f || seen.g < 0.9f)) || (lit && cover.r > 0.5f) || cover.a != 1;
      }
    }
    // Without holes on both sides the count of strays could be zero for an empty mask.
    EXPECT_GT(holes_left, 100);
    EXPECT_GT(holes_right, 100);
    EXPECT_EQ(stray, 0);
  }
}

TEST(Overscan, WithoutAFrameOnlyTheVignetteIsApplied) {
  const Picture source = random_picture(6, 4);
  // Three ways to have no frame: switched off, an unknown set of gates, and an unknown shape
  // within a known set.
  std::vector<State> states(3, framed_in(gates[0]));
  states[0].overscan.enabled = false;
  states[1].overscan.id = "film_gates_unknown";
  states[2].overscan.gate_shape_id = "film_gate_unknown";
  states[2].overscan.film_orientation = Overscan::horizontal;
  for (State& state : states) {
    OverscanKernel kernel(device(), state);
    kernel.add_overscan_observer([] { ADD_FAILURE(); });
    EXPECT_TRUE(is_near(render(kernel, source), source, 0));
    state.vignette_options.enabled = true;
    // The same kernel is updated, not built anew, so the vignette must also take effect in a stage
    // that began without one.
    kernel.update(state);
    EXPECT_TRUE(is_near(render(kernel, source), render(VignetteKernel(device(), state), source), 0));
    EXPECT_EQ(kernel.get_overscan_mask(), nullptr);
  }
}

}  // namespace
}  // namespace vantorel::testing
