/*
 * Checks when GateCache reuses a gate layer, makes a new one or lets one go, and how LayerStore
 * keeps to its byte limit. The gate tests change the fixture's options between calls to get() and
 * compare the returned pointers: the same pointer means the layer was reused. Pixels are
 * downloaded where the content matters, and TinyGate's colours tell which column and variant they
 * came from. Options and cached layers carry over from step to step within a test, so the order of
 * the steps matters.
 */
#include "vantorel/framework/overscan/gate_cache.h"

#include <set>

#include "tiny_gate.h"
#include "vantorel/gpu/device_cache.h"
#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

using Split = std::shared_ptr<const OverscanSplit>;

class GateLayers : public ::testing::Test {
 protected:
  Split get(ImageSize picture = TinyGate::size) {
    return cache.get_gate_layers(queue, gate.definition, options, picture);
  }
  // Blue is 16 times the variant in 8-bit samples, so variant 2 is stored as 32 / 256 and times 16
  // gives 2 again. Blue is the same all over a frame, so flipping or blurring does not disturb it.
  static float variant_of(const Split& split) { return download(split->left).at(0, 0).b * 16; }

  CommandQueue queue = device().queue;
  TinyGate gate;
  states::Overscan options;
  /// A layer at the gate's own size takes 768 bytes.
  GateCache cache{{.spare_bytes = 3 * 768, .live_recipes = 2, .most_bytes = 7 * 768}};
};

TEST_F(GateLayers, AreMadeAgainOnlyForWhatChangesTheirPixels) {
  const Split first = get();
  options.exposure = 1;
  options.offset_x.value = 30;
  options.lens_zoom.value = 30;
  EXPECT_EQ(get(), first);

  // Halfway to the fit scale is 1.5, which turns a picture of 8 x 4 into a layer of 12 x 6.
  options.scale.value = 50;  // The fit scale is 2.
  EXPECT_EQ(get({8, 4})->desc.width, 12U);
  EXPECT_EQ(get({8, 4})->desc.height, 6U);
  EXPECT_EQ(get({30, 8}), first) << "an image of the picture's height is used as it is";

  const QueueLease other(gpu_device_cache::instance().get_default_device());
  EXPECT_EQ(
      cache.get_gate_layers(other.get(), gate.definition, options, TinyGate::size)->left->get_command_queue(),
      other.get());

  // The first column now shows column 15, whose red is 4 * 15 = 60. Exposure is still 1 here, yet
  // the layer's samples are not doubled.
  options.flip = true;
  EXPECT_EQ(download(get()->left).at(0, 0).r, 60 / 256.0f);
}

TEST_F(GateLayers, AreDefocusedInProportionToTheirShorterSide) {
  gate.definition.shapes[0].state.reference_width = 50;
  const Picture sharp = download(get()->left);
  options.gate_defocus.value = 50;

  // The defocused layer must show the same variant as the sharp one, or its blue would be off by
  // at least 1 / 16.
  const int variant = static_cast<int>(sharp.at(0, 0).b * 16);
  // The radius is 12.5 * 8 / 50 = 2 pixels, from the frame's shorter side of 8 and the reference
  // width of 50.
  FastBlur blur(device(), 12.5f * 8 / 50, FastBlur::Mode::quadratic_spline);
  const Picture blurred = render(blur, TinyGate::frame(variant).map([](Pixel p) { return p * (1.0 / 256); }));
  // The left strip ends where the window begins, at column 4. It is cut from the blurred whole
  // frame, so its last columns take in some of the window.
  const Picture expected(4, 8, [&](int x, int y) { return blurred.at(x, y); });
  EXPECT_TRUE(is_near(download(get()->left), expected, 1e-3f));
  // Without this, the check above could pass with no blur at all.
  EXPECT_FALSE(is_near(sharp, expected, 0.1f));
}

TEST_F(GateLayers, MoveWithoutUnsettlingAStaticGate) {
  const float chosen = variant_of(get());
  std::set<Split> seen;
  Split previous;
  // The cache holds every variant, so a layer is the same object exactly when it is the same variant.
  std::set<std::shared_ptr<const PerfSplit>> holes_seen;
  std::shared_ptr<const PerfSplit> previous_holes;
  for (int frame = 0; frame < 60; ++frame) {
    options.static_gate = false;
    const Split moving = get();
    // The exchange stores the new layer and returns the one before it, so two moving frames in a
    // row may not share a variant.
    EXPECT_NE(moving, std::exchange(previous, moving));
    seen.insert(moving);
    options.static_gate = true;
    EXPECT_EQ(variant_of(get()), chosen);

    // A static gate holds its frame still, but the film still runs through it.
    for (int side = 0; side < 2; ++side) {
      const auto holes = cache.get_perforation_layer(queue, gate.definition, options, TinyGate::size);
      ASSERT_NE(holes, nullptr);
      EXPECT_NE(holes, std::exchange(previous_holes, holes));
      holes_seen.insert(holes);
    }
  }
  EXPECT_EQ(seen.size(), std::size_t{TinyGate::variants});
  EXPECT_EQ(holes_seen.size(), std::size_t{TinyGate::variants});

  for (int round = 0; round < 10; ++round) {
    // The sets above still own layers of the full size, which could not expire. At 8 x 4 the cache
    // is the sole owner once get()'s result is gone.
    const std::weak_ptr<const OverscanSplit> before = get({8, 4});
    cache.reset();
    EXPECT_TRUE(before.expired());
    EXPECT_EQ(variant_of(get()), chosen);
  }
}

TEST_F(GateLayers, OfADraggedSliderAreDroppedWhileThoseInUseStay) {
  states::Overscan playing;
  playing.static_gate = false;
  const auto play = [&] { return cache.get_gate_layers(queue, gate.definition, playing, TinyGate::size); };
  // Holding these layers keeps their addresses taken, so a layer made again would show up below as
  // a pointer that is not in the set.
  std::set<Split> played;
  while (played.size() < TinyGate::variants) played.insert(play());

  // Weak pointers, so that the test itself keeps none of the dragged layers alive.
  std::vector<std::weak_ptr<const OverscanSplit>> dragged;
  for (int step = 1; step <= 12; ++step) {
    options.gate_defocus.value = static_cast<float>(step);
    dragged.push_back(get());
    EXPECT_TRUE(played.contains(play()));
  }
  EXPECT_LE(std::ranges::count_if(dragged, [](const auto& layer) { return !layer.expired(); }), 3);
}

TEST_F(GateLayers, AreEmptyForAnUnknownShapeOrADamagedImage) {
  options.gate_shape_id = "film_gate_unknown";
  EXPECT_EQ(get(), nullptr);
  // Restores the known shape, so the second null comes from the images alone. No layer has been
  // made yet that the cache could return instead.
  options = {};
  gate.damage_frames();
  EXPECT_EQ(get(), nullptr);
}

TEST(LayerStore, NeverHoldsMoreThanItsMostBytes) {
  LayerStore<int, int> store({.live_recipes = 1, .most_bytes = 20});
  for (std::size_t variant = 0; variant < 3; ++variant) {
    // Looking up variant 0 before each insertion keeps it recently used. The third insertion would
    // bring the store to 30 bytes, so variant 1 goes, although all three belong to the one live
    // recipe.
    store.find({.variant = 0});
    store.insert({.variant = variant}, std::make_shared<int>(), 10);
  }
  EXPECT_NE(store.find({.variant = 0}), nullptr);
  EXPECT_EQ(store.find({.variant = 1}), nullptr);
  EXPECT_NE(store.find({.variant = 2}), nullptr);
}

}  // namespace
}  // namespace vantorel::testing
