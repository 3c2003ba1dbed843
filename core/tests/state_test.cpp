#include "vantorel/core/state.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>

#include "vantorel/core/features.h"

namespace vantorel {
namespace {

TEST(MapRange, RunsBothWaysAndSurvivesAnEmptyRange) {
  EXPECT_FLOAT_EQ(map_range({25, 0, 100, -1, 3}), 0);
  EXPECT_FLOAT_EQ(map_range({25, 0, 100, -1, 3}, true), 2);
  EXPECT_FLOAT_EQ(map_range({150, 0, 100, 0, 1}), 1.5f);
  EXPECT_FLOAT_EQ(map_range({5, 5, 5, 2, 3}), 2);
  EXPECT_FLOAT_EQ(map_range(State().grain_options.resolution_factor), 4.075f);
  EXPECT_FLOAT_EQ(map_range(State().overscan.lens_zoom, true), 1);
}

/// The effects that a mask makes available, each as its own bit.
FeatureMask available_with(FeatureMask mask) {
  State s;
  apply_feature_mask(s, mask);
  const std::pair<bool, FeatureMask> effects[] = {{s.input.available, 0x1},
                                                  {s.input.available && s.input.camera.available, 0x2},
                                                  {s.input.available && s.input.ca_reduction.available, 0x4},
                                                  {s.film.available, 0x8},
                                                  {s.expand.available, 0x10},
                                                  {s.print_options.available, 0x20},
                                                  {s.print_options.print_media.available, 0x40},
                                                  {s.print_options.color_head.available, 0x80},
                                                  {s.grain_options.available, 0x100},
                                                  {s.halation_options.available, 0x200},
                                                  {s.bloom_options.available, 0x800},
                                                  {s.vignette_options.available, 0x1000},
                                                  {s.output.false_colors.available, 0x2000},
                                                  {s.film_breath.available, 0x4000},
                                                  {s.gate_weave.available, 0x8000},
                                                  {s.output.available, 0x10000},
                                                  {s.film_compression.available, 0x40000},
                                                  {s.input.developer.include, 0x80000},
                                                  {s.film_damage.available, 0x100000},
                                                  {s.overscan.available, 0x200000},
                                                  {s.blur.available, 0x40000000},
                                                  {s.color_checker.available, 0x80000000}};
  FeatureMask available = 0;
  for (const auto& [is_available, bit] : effects) available |= is_available ? bit : 0;
  return available;
}

TEST(FeatureMask, EachBitOpensItsOwnEffect) {
  constexpr FeatureMask independent = 0xC03DBBB9;
  for (FeatureMask bit = 1; bit != 0; bit <<= 1) {
    if (bit != feature::film_breath) {
      EXPECT_EQ(available_with(bit), bit & independent) << std::hex << bit;
    }
  }
  for (const FeatureMask mask : {0x3u, 0x5u, 0x60u, 0xC0u, 0x139BFu}) EXPECT_EQ(available_with(mask), mask);
  EXPECT_EQ(available_with(0x4000), 0x40A0u) << "film breath brings the print and the colour head";
}

TEST(Overscan, ComparesOnlyWhatChangesTheGate) {
  using states::Overscan;
  const auto equal_after = [](const std::function<void(Overscan&)>& change) {
    Overscan changed;
    change(changed);
    return changed == Overscan();
  };
  EXPECT_TRUE(equal_after([](Overscan& o) { o.enabled = true, o.available = false, o.scale.max = 7; }));
  EXPECT_TRUE(equal_after([](Overscan& o) { o.exposure = 0.0005f, o.scale.value = 0.000005f; }));
  for (const auto slider : {&Overscan::scale, &Overscan::gate_defocus, &Overscan::lens_zoom,
                            &Overscan::offset_x, &Overscan::offset_y}) {
    EXPECT_FALSE(equal_after([&](Overscan& o) { (o.*slider).value += 0.00002f; }));
  }
  EXPECT_FALSE(equal_after([](Overscan& o) { o.id += 'x'; }));
  EXPECT_FALSE(equal_after([](Overscan& o) { o.gate_shape_id[0] = 'F'; }));
  EXPECT_FALSE(equal_after([](Overscan& o) { o.exposure = 0.002f; }));
  EXPECT_FALSE(equal_after([](Overscan& o) { o.static_gate = false; }));
  EXPECT_FALSE(equal_after([](Overscan& o) { o.perforation_mode = 1; }));
  EXPECT_FALSE(equal_after([](Overscan& o) { o.film_orientation = 1; }));
  EXPECT_FALSE(equal_after([](Overscan& o) { o.flip = true; }));
}

TEST(FilmDamage, ReplacesATypeInPlaceAndAppendsANewOne) {
  const states::FilmDamage original;
  states::FilmDamage damage = original;
  damage.set_damage_type({.name = "Fibres", .id = "hairs"});
  damage.set_damage_type({.id = "stains"});
  ASSERT_EQ(damage.damage_types().size(), 4u);
  EXPECT_EQ(damage.damage_types()[1].name, "Fibres");
  EXPECT_EQ(damage.damage_types()[3].id, "stains");
  EXPECT_EQ(original.damage_types()[1].name, "Hairs");
}

/// Assigns two records to each other and to themselves from two threads. Every copy has to be whole.
template <class Record, class Predicate>
void expect_whole_copies(Record a, Record b, Predicate is_whole) {
  const auto assign = [&](Record& target, const Record& source, const Record& own) {
    for (int i = 0; i < 5000; ++i) {
      target = source;
      target = std::as_const(target);
      ASSERT_TRUE(is_whole(Record(source)));
      target = own;
    }
  };
  const std::jthread one(assign, std::ref(a), std::cref(b), Record(a));
  assign(b, a, Record(b));
}

TEST(GuardedRecords, SurviveSelfAssignmentAndOppositeAssignmentsOnTwoThreads) {
  states::FilmDamage damage;
  damage.freeze = true;
  damage.set_damage_type({.id = "stains"});
  expect_whole_copies({}, damage,
                      [](const auto& d) { return d.damage_types().size() == (d.freeze ? 4u : 3u); });

  states::Overscan overscan;
  overscan.flip = true;
  overscan.id = "short";
  expect_whole_copies({}, overscan,
                      [](const auto& o) { return o.id == (o.flip ? "short" : states::default_gate_id); });
}

}  // namespace
}  // namespace vantorel
