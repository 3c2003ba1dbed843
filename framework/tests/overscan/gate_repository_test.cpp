/*
 * Checks the built-in gates against a table written out by hand, then the lookups and the geometry
 * that build on them. GateRepository gives the keys in menu order and finds a gate by key, while
 * find_gate_by_id starts from a name. The geometry tests take the Super 8 gate and compare its
 * scale, zoom and layer sizes with values worked out from its window.
 */
#include "vantorel/framework/overscan/gate_repository.h"

#include <gmock/gmock.h>

namespace vantorel {
namespace {

using testing::FieldsAre;

// The rows below fill this by position, with both x edges before both y edges, so a new or moved
// field must be matched in each row. The sides are those of the negative perforation.
struct GateCase {
  const char* id;
  const char* caption;
  std::uint32_t width, height, perforation_width;
  float x0, x1, y0, y1;
  float exposure_offset;
  bool left, right;
};

// clang-format off
constexpr GateCase gate_cases[] = {
    {"film_gates_super_8mm_133", "Super 8mm 1.33:1",
     4096, 2254, 1077, 780, 3640, 50, 2204, 0, true, false},
    {"film_gates_standard_16mm_137", "Standard 16mm 1.37:1",
     4096, 2254, 663, 620, 3490, 50, 2204, 0, true, true},
    {"film_gates_super_16mm_166", "Super 16mm 1.66:1",
     4420, 2254, 663, 580, 4260, 50, 2204, 0, true, false},
    {"film_gates_ultra_16mm_185", "Ultra 16mm 1.85:1",
     4096, 2254, 663, 380, 3740, 200, 2050, 0, false, true},
    {"film_gates_academy_super_35mm_137", "Super 35mm 1.37:1",
     4096, 2254, 791, 620, 3490, 50, 2204, 1, true, true},
    {"film_gates_widescreen_35mm_185", "Widescreen 35mm 1.85:1",
     4096, 1654, 790, 624, 3490, 36, 1616, 1, true, true},
    {"film_gates_ultra_panavision_65mm_276", "Ultra Panavision 65mm 2.76:1",
     8400, 2808, 790, 590, 7800, 50, 2750, 1, true, true},
};
// clang-format on

void expect_images(const PatchPreset& preset, std::size_t count, std::uint32_t width, std::uint32_t height) {
  SCOPED_TRACE(preset.state.name);
  EXPECT_EQ(preset.images->size(), count);
  for (const EncodedImage image : *preset.images) {
    // An image whose size cannot be read fails here too, as the optional is then empty.
    EXPECT_THAT(read_png_size(image), testing::Optional(FieldsAre(width, height)));
  }
}

TEST(GateRepository, ListsTheGatesInMenuOrderWithImagesOfTheirSize) {
  const auto keys = GateRepository::instance().get_keys();
  // Must stop the test on a mismatch, because the keys are indexed by the table's positions from
  // here on.
  ASSERT_EQ(keys.size(), std::size(gate_cases));
  EXPECT_EQ(default_gate_key(), keys[4]);
  for (std::size_t index = 0; index < keys.size(); ++index) {
    const GateCase& c = gate_cases[index];
    SCOPED_TRACE(c.id);
    const auto gate = GateRepository::instance().find(keys[index]);
    // Compares pointers: both lookups must lead to the same gate object.
    ASSERT_EQ(gate, find_gate_by_id(c.id));
    EXPECT_EQ(gate->caption, c.caption);
    EXPECT_EQ(gate->exposure_offset, c.exposure_offset);
    // The image size comes first, then the window's corners from the top left, down, across and up
    // again.
    EXPECT_THAT(gate->window, FieldsAre(FieldsAre(c.width, c.height), FieldsAre(c.x0, c.y0),
                                        FieldsAre(c.x0, c.y1), FieldsAre(c.x1, c.y1), FieldsAre(c.x1, c.y0)));
    EXPECT_EQ(gate->perforation_negative.left, c.left);
    EXPECT_EQ(gate->perforation_negative.right, c.right);

    ASSERT_EQ(gate->shapes.size(), 4u);
    for (const PatchPreset& shape : gate->shapes)
      expect_images(shape, shape.state.name == "OFF" ? 1 : 10, c.width, c.height);
    expect_images(gate->perforation_negative, 10, c.perforation_width, c.height);
    expect_images(gate->perforation_positive, 10, c.perforation_width, c.height);
  }
}

// A key comes back once per matching tag, with its copies side by side: keys a, b become a, a, b,
// b for tags 0 and 1. Tag 7 matches nothing and adds nothing, so callers that pass several tags
// must expect duplicates.
TEST(GateRepository, ListsAKeyOnceForEachMatchingTag) {
  const GateRepository& gates = GateRepository::instance();
  std::vector<std::uint64_t> doubled;
  for (const std::uint64_t key : gates.get_keys()) doubled.insert(doubled.end(), 2, key);
  EXPECT_EQ(gates.get_keys({7, 0}), gates.get_keys());
  EXPECT_EQ(gates.get_keys({0, 1}), doubled);
  EXPECT_THAT(gates.get_keys({7}), testing::IsEmpty());
}

TEST(GateRepository, MatchesIdsWithTheirLetterCase) {
  EXPECT_EQ(find_gate_by_id("film_gates_Super_8mm_133"), nullptr);
  const auto gate = find_gate_by_id("film_gates_super_16mm_166");
  // Compares addresses, so the shape must point at the format's own image table rather than at an
  // equal one.
  EXPECT_EQ(gate->find_shape("film_gate_neat_Sharp").images,
            &gate_images(gate_formats::super_16mm).neat_sharp);
  // An unknown shape throws, whereas an unknown gate id gives null. The message is matched whole,
  // including its trailing space.
  EXPECT_THAT([&] { gate->find_shape("film_gate_neat_sharp"); },
              testing::ThrowsMessage<std::runtime_error>(
                  testing::StrEq("Vantorel error: Gate film_gate_neat_sharp not found: ")));
}

TEST(GateGeometry, SlidersRunFromOneToTheFitScale) {
  const auto gate = find_gate_by_id("film_gates_super_8mm_133");
  // The window spans 3640 - 780 by 2204 - 50 pixels. Its centre lies at column 2210 of 4096, and
  // that distance from the middle sets the margin.
  constexpr ImageSize window{2860, 2154};
  constexpr float margin = 1.19887f;  // 1 + sqrt(2210 / 4096 - 0.5)
  constexpr float tolerance = 1e-4f;
  EXPECT_NEAR(gate->fit_scale({1920, 1080}, window), margin, tolerance);
  // The window's aspect of 1.328 over the picture's 0.5 adds a factor of 2.66. For 1920 x 1080
  // that ratio is 0.75, below 1, and the margin stands alone.
  EXPECT_NEAR(gate->fit_scale({1000, 2000}, window), margin * 2 * 2860 / 2154, tolerance);

  states::Overscan options;
  EXPECT_EQ(gate->scale_factor(options, {1920, 1080}, window), 1);
  // The window comes before the picture here but after it in scale_factor. Both are ImageSize, so
  // swapped arguments still compile.
  EXPECT_EQ(gate->zoom_factor(options, window, {1920, 1080}), 1);
  options.scale.value = 25;
  options.lens_zoom.value = 0;
  EXPECT_NEAR(gate->scale_factor(options, {1920, 1080}, window), 1 + (margin - 1) / 4, tolerance);
  // At slider 0 the zoom is 0.805 for a width of 1920. For 3840 the same ratio would be 1.61, so
  // its inverse, 0.621, is expected below.
  EXPECT_NEAR(gate->zoom_factor(options, window, {1920, 1080}), margin * 1920 / 2860, tolerance);
  EXPECT_NEAR(gate->zoom_factor(options, window, {3840, 2160}), 2860 / (margin * 3840), tolerance);
}

TEST(GateGeometry, LayersKeepTheirAspectAndAtLeastOnePixel) {
  const auto gate = find_gate_by_id("film_gates_super_8mm_133");
  states::Overscan options;
  // With true the height decides, even in a picture 100 wide: 1077 * 1920 / 2254 = 917.4. With
  // false the width does: 2254 * 1920 / 4096 = 1056.6, cut to 1056.
  EXPECT_THAT(gate->layer_size(options, {100, 1920}, {1077, 2254}, true), FieldsAre(917, 1920));
  EXPECT_THAT(gate->layer_size(options, {1920, 1080}, {4096, 2254}, false), FieldsAre(1920, 1056));
  EXPECT_THAT(gate->layer_size(options, {1, 1}, {1077, 2254}, true), FieldsAre(1, 1));
  // Rounding has to wait until after scaling: 1056.56 * 1.717 gives 1814.1, but starting from 1056
  // would give 1813.
  options.scale.value = 100;  // A fit scale of 4096 / 2860 * 1.19887.
  EXPECT_THAT(gate->layer_size(options, {1920, 1080}, {4096, 2254}, false), FieldsAre(3296, 1814));
}

}  // namespace
}  // namespace vantorel
