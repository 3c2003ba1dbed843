#include <cmath>
#include <future>

#include "plugin_test.h"
#include "vantorel/looks/looks.h"
#include "vantorel/opencl_gpu/control.h"
#include "vantorel/testing/gates.h"

namespace vantorel::testing {
namespace {

/// Square, so that one prepared gate serves both orientations.
constexpr int side = 320;
constexpr int super_35 = 4;

class Overscan : public PluginTest {
 protected:
  Overscan() { open(bundle_path("full")); }

  std::unique_ptr<host::Instance> framed_in(int gate, const std::string& perforations) {
    auto instance = neutral_instance();
    instance->set("overscanEnabled", true);
    instance->set("overscanGateSelector", instance->parameter("overscanGateSelector").options().at(gate));
    instance->set("overscanPerforationType", perforations);
    return instance;
  }

  Picture render_upright(host::Instance& instance, bool horizontal) {
    instance.set("overscanOrientation", horizontal ? 1 : 0);
    return horizontal ? stand_up(render(instance, lay_down(chart))) : render(instance, chart);
  }

  const Picture chart = gate_chart(side, side);
};

/// Compares one half of a picture with the same picture on unperforated film.
void expect_holes(const Picture& picture, const Picture& plain, bool in_left_half, bool drawn, bool lit) {
  int changed = 0, white = 0;
  for (int y = 0; y < side; ++y) {
    for (int column = 0; column < side / 2; ++column) {
      const int x = in_left_half ? column : side - 1 - column;
      if (std::abs(picture.at(x, y).g - plain.at(x, y).g) < 2e-3f) continue;
      ++changed;
      white += picture.at(x, y).g > 0.9f;
    }
  }
  EXPECT_EQ(changed > 0, drawn);
  EXPECT_EQ(white > 50, drawn && lit);
}

class EveryGate : public Overscan, public ::testing::WithParamInterface<int> {
 protected:
  void expect_framed(host::Instance& instance, bool has_window, bool flip, bool horizontal) {
    const Gate& gate = gates[GetParam()];
    instance.set("overscanPerforationType", "OFF");
    const Picture plain = render_upright(instance, horizontal);
    const Window window = window_in(plain, gate, flip);
    EXPECT_TRUE(is_near(plain.at(window.centre_x(), side / 2), {0.5f, 0.5f, 0.8f}, 6e-3f));
    if (has_window) {
      expect_window(plain, gate, flip);
    } else {
      EXPECT_EQ(chart_edge(plain, window, 0, -1), 0);
    }
    for (const bool positive : {false, true}) {
      instance.set("overscanPerforationType", positive ? "Positive" : "Negative");
      const Picture perforated = render_upright(instance, horizontal);
      expect_holes(perforated, plain, !flip, gate.holes_left, positive);
      expect_holes(perforated, plain, flip, gate.holes_right, positive);
    }
  }
};

TEST_P(EveryGate, FramesThePictureInASweepOfShapesAndPoses) {
  const auto instance = framed_in(GetParam(), "OFF");
  const std::vector<std::string> shapes = instance->parameter("overscanGateShapeShapeSelector").options();
  ASSERT_EQ(shapes.size(), 4);
  for (const std::string& shape : shapes) {
    instance->set("overscanGateShapeShapeSelector", shape);
    for (const bool flip : {false, true}) {
      instance->set("overscanFlip", flip);
      for (const bool horizontal : {false, true}) {
        SCOPED_TRACE(::testing::Message() << shape << ", flip " << flip << ", horizontal " << horizontal);
        expect_framed(*instance, shape != "OFF", flip, horizontal);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Overscan, EveryGate, ::testing::Range(0, static_cast<int>(std::size(gates))));

/// White pixels with white all around them, which lie in a hole in every variant of the perforations.
std::vector<std::pair<int, int>> middles_of_holes(const Picture& picture) {
  constexpr int margin = 4;
  std::vector<std::pair<int, int>> middles;
  for (int y = margin; y < side - margin; ++y) {
    for (int x = margin; x < side - margin; ++x) {
      const auto white = [&](int dx, int dy) { return picture.at(x + dx, y + dy).b > 0.99f; };
      if (white(-margin, -margin) && white(margin, -margin) && white(-margin, margin) &&
          white(margin, margin))
        middles.emplace_back(x, y);
    }
  }
  return middles;
}

TEST_F(Overscan, KeepsGrainColourHeadAndDamageOffThePerforations) {
  const looks::Settings effects[] = {
      {{"grainEnabled", true}, {"grainProfileSelector", "8 mm"}},
      {{"colorHeadEnabled", true}, {"slideColorHeadYellow", 50}},
      {{"filmDamageEnabled", true},
       {"filmDamageGroupDust_amount", 100},
       {"filmDamageGroupDust_scale", 100},
       {"filmDamageGroupDust_negative_balance", 100}},
  };
  const auto reference = framed_in(super_35, "Positive");
  const Picture framed = render(*reference, chart);
  const auto holes = middles_of_holes(framed);
  ASSERT_GT(holes.size(), 200);
  // No colour head could tint pure white, so a stage between the gate and the head turns it grey.
  const looks::Settings dimmed = {{"expandEnabled", true}, {"whitePoint", 115}};
  looks::apply(*reference, dimmed);
  const Picture plain = render(*reference, chart);

  for (const looks::Settings& settings : effects) {
    SCOPED_TRACE(settings.front().first);
    const auto instance = framed_in(super_35, "Positive");
    looks::apply(*instance, dimmed);
    looks::apply(*instance, settings);
    const auto spoils_a_hole = [&](const Picture& source) {
      const Picture result = render(*instance, source);
      return std::ranges::any_of(holes, [&](auto at) {
        return !is_near(result.at(at.first, at.second), plain.at(at.first, at.second), 2e-3f);
      });
    };
    for (int frame = 0; frame < 2; ++frame) EXPECT_FALSE(spoils_a_hole(chart));
    // The same holes are not spared when they come as part of the footage. Dust falls where chance puts it,
    // and may miss every hole for a few frames.
    instance->set("overscanEnabled", false);
    constexpr int most_frames = 20;
    bool spoilt = false;
    for (int frame = 0; frame < most_frames && !spoilt; ++frame) spoilt = spoils_a_hole(framed);
    EXPECT_TRUE(spoilt);
  }
}

/// What a pixel of the output shows of the chart, with the lens zoom all the way out and the other sliders at
/// their defaults. The fit is measured in the frame image's pixels, whatever the output's size: the chart
/// shrinks until the window, less a margin that grows as the window lies off the frame's centre, holds it.
Pixel fully_zoomed_out(const Gate& gate, int width, int height, int x, int y) {
  const GateFormat& format = gate.format;
  const double window = format.window_right - format.window_left;
  const double centre_x = (format.window_left + format.window_right) / 2.0 / format.frame_width;
  const double centre_y = (format.window_top + format.window_bottom) / 2.0 / format.frame_height;
  const double margin = 1 + std::sqrt(std::max(std::abs(centre_x - 0.5), std::abs(centre_y - 0.5)));
  const double zoom = window / (format.frame_width * margin);
  const auto chart_at = [&](int at, int extent, double centre) {
    return static_cast<float>(0.5 + ((at + 0.5) / extent - centre) / zoom);
  };
  return {chart_at(x, width, centre_x), chart_at(y, height, centre_y), 0.8f};
}

/// What one pixel of the output spans of the chart, fully zoomed out. Where in a pixel the resampling reads
/// is the kernels' own convention, and may move a value by that much.
float one_pixel_of_chart(const Gate& gate, int extent) {
  const Pixel left = fully_zoomed_out(gate, extent, 1, 0, 0), right = fully_zoomed_out(gate, extent, 1, 1, 0);
  return right.r - left.r;
}

TEST_P(EveryGate, FramesAProxyAsItFramesTheFullSize) {
  const Gate& gate = gates[GetParam()];
  const auto instance = framed_in(GetParam(), "OFF");
  instance->set("overscanLensZoom", 0.0);
  for (const int width : {320, 640}) {
    const int height = width * 9 / 16;
    const Picture framed = render(*instance, gate_chart(width, height));
    // Points that lie inside the chart in every gate, which shrinks most in Super 8's.
    for (const double across : {0.3, 0.5, 0.7}) {
      for (const double down : {0.3, 0.5, 0.7}) {
        const int x = static_cast<int>(across * width), y = static_cast<int>(down * height);
        EXPECT_TRUE(is_near(framed.at(x, y), fully_zoomed_out(gate, width, height, x, y),
                            one_pixel_of_chart(gate, height)))
            << width << " wide, at " << x << ", " << y;
      }
    }
  }
}

TEST_F(Overscan, InstancesOnTwoThreadsKeepTheirOwnGates) {
  const auto play = [&](int gate, const std::unique_ptr<host::Instance>& instance) {
    const Picture first = render(*instance, chart);
    expect_window(first, gates[gate], /*flip=*/false);
    for (int frame = 0; frame < 10; ++frame) EXPECT_TRUE(is_near(render(*instance, chart), first, 0));
  };
  const auto other = std::async(std::launch::async, play, 0, framed_in(0, "OFF"));
  play(5, framed_in(5, "OFF"));
}

// Switching the stage off by hand gives back the memory of its gates, but "Disable All Tools" keeps them for
// when the stage comes back on.
TEST_F(Overscan, GivesBackItsGatesWhenTheUserSwitchesItOff) {
  const opencl_gpu::Control gpu;
  const auto instance = framed_in(super_35, "Positive");
  render(*instance, chart);
  instance->set("overscanEnabled", false);
  const long long without_gates = gpu.usage().live_objects;

  instance->set("overscanEnabled", true);
  render(*instance, chart);
  const long long with_gates = gpu.usage().live_objects;
  ASSERT_GT(with_gates, without_gates);
  instance->press("allDisableButton");
  EXPECT_FALSE(instance->get<bool>("overscanEnabled"));
  EXPECT_EQ(gpu.usage().live_objects, with_gates);

  instance->set("overscanEnabled", true);
  instance->set("overscanEnabled", false);
  EXPECT_EQ(gpu.usage().live_objects, without_gates);
}

}  // namespace
}  // namespace vantorel::testing
