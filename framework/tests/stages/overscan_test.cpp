#include "vantorel/framework/stages/overscan.h"

#include <cmath>
#include <future>

#include "vantorel/framework/overscan/gate_repository.h"
#include "vantorel/framework/stages/vignette.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

using states::Overscan;

// The picture's size as the gate sees it, with the film running vertically.
constexpr int width = 320;
constexpr int height = 200;

struct Gate {
  const char* id;
  GateFormat format;
  bool holes_left, holes_right;
};
constexpr Gate gates[] = {
    {"film_gates_super_8mm_133", gate_formats::super_8mm, true, false},
    {"film_gates_standard_16mm_137", gate_formats::standard_16mm, true, true},
    {"film_gates_super_16mm_166", gate_formats::super_16mm, true, false},
    {"film_gates_ultra_16mm_185", gate_formats::ultra_16mm, false, true},
    {"film_gates_academy_super_35mm_137", gate_formats::super_35mm, true, true},
    {"film_gates_widescreen_35mm_185", gate_formats::widescreen_35mm, true, true},
    {"film_gates_ultra_panavision_65mm_276", gate_formats::ultra_panavision_65mm, true, true},
};

State framed_in(const Gate& gate) {
  State state;
  state.overscan.enabled = true;
  state.overscan.id = gate.id;
  return state;
}

/// Red and green say where in the picture a pixel came from, and blue that it is picture and not film.
Picture chart() {
  return {width, height, [](int x, int y) { return Pixel{(x + 0.5f) / width, (y + 0.5f) / height, 0.8f}; }};
}

struct Framed {
  Picture picture;
  Picture mask;
};

/// Runs the stage in place. For horizontal film it is given the picture turned, and its results are turned
/// back.
Framed frame(const State& state, const Picture& upright = chart()) {
  const bool horizontal = state.overscan.film_orientation == Overscan::horizontal;
  const Picture lying(height, width, [&](int x, int y) { return upright.at(y, height - 1 - x); });
  const auto stand = [&](const Picture& result) {
    return horizontal ? Picture(width, height, [&](int x, int y) { return result.at(height - 1 - y, x); })
                      : result;
  };
  OverscanKernel kernel(device(), state);
  const Picture picture = render_in_place(kernel, horizontal ? lying : upright);
  return {stand(picture), stand(download(kernel.get_overscan_mask()))};
}

/// In pixels of the picture.
struct Window {
  double left, right, top, bottom;

  int centre_x() const { return static_cast<int>((left + right) / 2); }
};

Window window_of(const GateFormat& format, bool flip, double scale = 1) {
  const double factor = scale * width / format.frame_width;
  const auto x = [&](int at) {
    return width / 2.0 + (at - format.frame_width / 2.0) * (flip ? -factor : factor);
  };
  const auto y = [&](int at) { return height / 2.0 + (at - format.frame_height / 2.0) * factor; };
  return {x(flip ? format.window_right : format.window_left),
          x(flip ? format.window_left : format.window_right), y(format.window_top), y(format.window_bottom)};
}

/// Where the picture ends, going from the window's centre in one direction.
double edge(const Picture& picture, const Window& window, int step_x, int step_y) {
  int x = window.centre_x();
  int y = height / 2;
  while (x >= 0 && x < width && y >= 0 && y < height && picture.at(x, y).b > 0.4f) {
    x += step_x;
    y += step_y;
  }
  return step_x != 0 ? x + (step_x < 0) : y + (step_y < 0);
}

void expect_window(const Picture& picture, const Window& window) {
  // In some variants a ragged edge strays by two pixels, and rounding and resampling add almost as much.
  constexpr double tolerance = 4;
  EXPECT_NEAR(edge(picture, window, -1, 0), window.left, tolerance);
  EXPECT_NEAR(edge(picture, window, 1, 0), window.right, tolerance);
  EXPECT_NEAR(edge(picture, window, 0, -1), std::max<double>(window.top, 0), tolerance);
  EXPECT_NEAR(edge(picture, window, 0, 1), std::min<double>(window.bottom, height), tolerance);
}

void expect_holes(const Framed& framed, int first_column, bool drawn, int mode) {
  int in_holes = 0;
  float light = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = first_column; x < first_column + width / 2; ++x) {
      const float mask = framed.mask.at(x, y).r;
      ASSERT_TRUE(drawn || std::abs(mask - 1) < 1e-5f) << x << ", " << y;
      if (mask > 0.01f) continue;
      ++in_holes;
      light += framed.picture.at(x, y).g;
    }
  }
  EXPECT_EQ(in_holes > 50, drawn);
  EXPECT_NEAR(light, mode == Overscan::perforation_positive ? in_holes : 0, 0.05 * in_holes);
}

// Each gate meets every shape, perforation mode, orientation and flip, and the gates differ in how they
// combine them. Every combination on every gate would take minutes of decoding.
TEST(Overscan, LargeGatesFrameThePictureAtTheirWindows) {
  for (int index = 0; index < 7 * 4; ++index) {
    const Gate& gate = gates[index / 4];
    const int shape = index % 4;
    const int pose = (shape + index / 4) % 4;
    State state = framed_in(gate);
    Overscan& options = state.overscan;
    options.gate_shape_id = find_gate_by_id(gate.id)->shapes.at(shape).state.id;
    options.perforation_mode = index % 3;
    options.film_orientation = pose % 2;
    options.flip = pose / 2 != 0;
    SCOPED_TRACE(options.id + ", case " + std::to_string(index));

    const Framed framed = frame(state);
    const Window window = window_of(gate.format, options.flip);
    EXPECT_TRUE(is_near(framed.picture.at(window.centre_x(), height / 2), {0.5f, 0.5f, 0.8f}, 6e-3f));
    EXPECT_TRUE(is_near(framed.mask.at(window.centre_x(), height / 2), grey(1), 1e-5f));
    if (options.gate_shape_id == "film_gate_empty") {
      EXPECT_EQ(edge(framed.picture, window, 0, -1), 0);
    } else {
      expect_window(framed.picture, window);
    }
    const bool perforated = options.perforation_mode != Overscan::perforation_off;
    expect_holes(framed, options.flip ? width / 2 : 0, perforated && gate.holes_left,
                 options.perforation_mode);
    expect_holes(framed, options.flip ? 0 : width / 2, perforated && gate.holes_right,
                 options.perforation_mode);
  }
}

// Super 8's window is 2860 of 4096 pixels wide, and its centre lies 162 of them to the right.
constexpr double super_8_shift = 162.0 / 4096;
const double super_8_margin = 1 + std::sqrt(super_8_shift);

TEST(Overscan, LargeSlidersScaleTheGateAndMoveThePicture) {
  State state = framed_in(gates[0]);
  Overscan& options = state.overscan;
  options.perforation_mode = Overscan::perforation_off;
  options.scale.value = 25;
  const double scale = 1 + (4096.0 / 2860 * super_8_margin - 1) / 4;
  expect_window(frame(state).picture, window_of(gates[0].format, false, scale));

  options.lens_zoom.value = 60;
  options.offset_x.value = 20;
  options.offset_y.value = -10;
  const double zoom = 1 + (width / 2860.0 * super_8_margin - 1) * 0.4;
  for (const int orientation : {Overscan::vertical, Overscan::horizontal}) {
    options.film_orientation = orientation;
    const bool horizontal = orientation == Overscan::horizontal;
    const double moved_x = super_8_shift * 0.75 + (horizontal ? -0.05 : 0.1);
    const double moved_y = horizontal ? 0.1 : -0.05;
    const Pixel expected{static_cast<float>(0.5 + (0.25 / 2 - moved_x) / zoom),
                         static_cast<float>(0.5 - moved_y / zoom), 0.8f};
    EXPECT_TRUE(is_near(frame(state).picture.at(width * 5 / 8, height / 2), expected, 4e-3f)) << orientation;
  }
}

TEST(Overscan, LargeVignetteLiesInTheWindowAndBeneathTheFilm) {
  State state = framed_in(gates[0]);
  state.overscan.perforation_mode = Overscan::perforation_off;
  state.overscan.film_orientation = Overscan::horizontal;
  const Picture source(width, height, grey(0.8f));
  const Picture plain = frame(state, source).picture;
  state.vignette_options = {.enabled = true, .gradient = {percentage(30), percentage(20)}, .exposure = {-2}};
  state.vignette_options.ratio.value = 40;
  const Picture vignetted = frame(state, source).picture;

  State upright = state;
  upright.vignette_options.ratio.value = -40;
  upright.vignette_options.position.coord.x = 2 * super_8_shift;
  const Picture expected = render(VignetteKernel(device(), upright), source);
  for (const auto& [x, y] : {std::pair{110, 100}, {230, 100}, {172, 55}})
    EXPECT_TRUE(is_near(vignetted.at(x, y), expected.at(x, y), 0.01f)) << x;
  EXPECT_TRUE(is_near(vignetted.at(30, 100), plain.at(30, 100), 4e-3f));
}

TEST(Overscan, LargeInstancesKeepTheirOwnGatesOnTwoThreads) {
  const auto instance = [](const Gate& gate, bool flip) {
    State state = framed_in(gate);
    state.overscan.perforation_mode = Overscan::perforation_off;
    state.overscan.flip = flip;
    const Picture source = chart();
    std::optional<Picture> first;
    for (int time = 0; time < 12; ++time) {
      const QueueLease queue(gpu_device_cache::instance().get_default_device());
      const Texture texture =
          TextureDesc{.width = width, .height = height}.make(queue.get(), source.pixels.data());
      OverscanKernel({queue.get()}, state).process(texture, texture);
      const Picture picture = download(texture);
      expect_window(picture, window_of(gate.format, flip));
      if (!first) first = picture;
      EXPECT_TRUE(is_near(picture, *first, 0)) << gate.id;
    }
  };
  device();
  auto other = std::async(std::launch::async, instance, gates[0], true);
  instance(gates[5], false);
  other.get();
}

TEST(Overscan, LargeGatePublishesItsMaskOnPicturesOfAnySize) {
  OverscanKernel kernel(device(), framed_in(gates[5]));
  std::string calls;
  for (const char name : {'a', 'b'}) {
    kernel.add_overscan_observer(
        [&, name] { calls += name + std::to_string(kernel.get_overscan_mask()->get_width()); });
  }
  EXPECT_TRUE(is_finite(render_in_place(kernel, random_picture(9, 1))));
  EXPECT_TRUE(is_finite(render_in_place(kernel, random_picture(3, 40))));
  EXPECT_TRUE(is_finite(download(kernel.get_overscan_mask())));

  // No strips can be cut from a frame of one pixel.
  const Picture dot = random_picture(1, 1);
  EXPECT_TRUE(is_near(render_in_place(kernel, dot), dot, 0));
  EXPECT_EQ(calls, "a9b9a3b3");
}

TEST(Overscan, WithoutAFrameOnlyTheVignetteIsApplied) {
  const Picture source = random_picture(6, 4);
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
    kernel.update(state);
    EXPECT_TRUE(is_near(render(kernel, source), render(VignetteKernel(device(), state), source), 0));
    EXPECT_EQ(kernel.get_overscan_mask(), nullptr);
  }
}

}  // namespace
}  // namespace vantorel::testing
