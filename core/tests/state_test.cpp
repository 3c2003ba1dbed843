/*
 * Checks the state's own rules apart from its file: the mapping of sliders, defaults that are not
 * saved, which effects a feature mask opens, when two overscan records are equal, and how damage
 * types are replaced. The last test copies guarded records between two threads, where the copies
 * have to be whole and the locks must not end in a deadlock.
 */
#include "vantorel/core/state.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <utility>

#include "vantorel/core/features.h"

namespace vantorel {
namespace {

TEST(MapRange, RunsBothWaysAndSurvivesAnEmptyRange) {
  // A quarter of the way from -1 to 3 is -1 + 0.25 * 4 = 0; reversed, three quarters of the way
  // gives 2.
  EXPECT_FLOAT_EQ(map_range({25, 0, 100, -1, 3}), 0);
  EXPECT_FLOAT_EQ(map_range({25, 0, 100, -1, 3}, true), 2);
  // A value past the end of its range is carried on and not clamped.
  EXPECT_FLOAT_EQ(map_range({150, 0, 100, 0, 1}), 1.5f);
  // With min equal to max there is nothing to divide by, so lo is given.
  EXPECT_FLOAT_EQ(map_range({5, 5, 5, 2, 3}), 2);
  // The default range runs from 100 down to 0, so 75 lies a quarter along: 0.1 + 0.25 * 15.9 =
  // 4.075.
  EXPECT_FLOAT_EQ(map_range(State().grain_options.resolution_factor), 4.075f);
  EXPECT_FLOAT_EQ(map_range(State().overscan.lens_zoom, true), 1);
}

// The state file holds each slider's value and range for the user, but neither the range that its stage reads
// nor the levels of the clipping view.
TEST(DefaultState, HoldsWhatItsFileLeavesOut) {
  const State s;
  const states::Input& in = s.input;
  const states::Print& print = s.print_options;
  const states::ColorHead& head = print.color_head;
  const states::Halation& halation = s.halation_options;
  const states::Bloom& bloom = s.bloom_options;
  const states::Vignette& vignette = s.vignette_options;
  const states::PatchState& dust = s.film_damage.damage_types().at(0);
  const states::GateWeave& weave = s.gate_weave;
  // The rows refer to sliders inside `s`, which therefore has to outlive the table. `lo` and `hi`
  // are the results that map_range() gives at a slider's min and max.
  const struct {
    const char* name;
    const RangedValue& slider;
    float lo, hi;
  } sliders[] = {
      {"temperature", in.wb.temperature, -0.8f, 0.8f},
      {"tint", in.wb.tint, -0.8f, 0.8f},
      {"defringe", in.ca_reduction.amount, 0, 1},
      {"defringe radius", in.ca_reduction.details, 0, 6},
      {"contrast boost", in.developer.contrast, -1, 1},
      {"gamma correction", in.developer.midtone_point, -0.5f, 0.5f},
      {"colour separation", in.developer.color_contrast, 0, 1},
      {"colour boost", in.developer.color_boost, -1, 1},
      {"film opacity", s.film.opacity, 0, 1},
      {"film compression impact", s.film.compression_impact, 0, 1},
      {"print media opacity", print.print_media.opacity, 0, 1},
      {"print media compression impact", print.print_media.compression_impact, 0, 1},
      {"highlight tone", s.film_compression.impact, 0, 1},
      {"tonal range", s.film_compression.range, 0, 0.9f},
      {"compression colour density", s.film_compression.color_density, 0, 1},
      {"print contrast", print.tonal_contrast, -0.5f, 0.5f},
      {"print colour density", print.color_density, -1, 1},
      {"print saturation", print.saturation, 0, 1},
      {"yellow", head.yellow, -1, 1},
      {"magenta", head.magenta, -1, 1},
      {"cyan", head.cyan, -1, 1},
      {"preserve exposure", head.preserve_exposure, 0, 1},
      {"colour head impact", head.blending.opacity, 0, 1},
      {"shadows tone", print.toning.shadows, -0.8f, 0.8f},
      {"midtones tone", print.toning.midtones, -0.65f, 0.65f},
      {"highlights tone", print.toning.highlights, -0.8f, 0.8f},
      {"grain size", s.grain_options.scale, 1, 2.5f},
      {"film resolution", s.grain_options.resolution_factor, 0.1f, 16},
      {"halation threshold", halation.exposure.threshold, 0, 1},
      {"source limiter", halation.exposure.low, 0, 0.95f},
      {"background gain", halation.exposure.high, 0.05f, 1},
      {"local diffusion", halation.local_diffusion, 0, 16},
      {"halation hue", halation.hue, 0, 1},
      {"amplify", halation.power, -0.5f, 2},
      {"smoothness", halation.smoothness, 0, 1},
      {"blue compensation", halation.blue_compensation, 0, 1},
      {"global diffusion", halation.global_diffusion, 0, 1.5f},
      {"halation impact", halation.opacity, 0, 1},
      {"save lights", bloom.lights_mask_level, 0, 1},
      {"details", bloom.edges_mask.details_radius, 0, 1},
      {"diffusion", bloom.bloom.diffusion_amount, 0, 1},
      {"amplify brightness", bloom.bloom.brightness_amplify, 0, 1.1f},
      {"bloom source limiter", bloom.falloff, 0, 1},
      {"bloom saturation", bloom.saturation, 0, 1},
      {"bloom impact", bloom.impact, 0, 1},
      {"vignette size", vignette.gradient.size, 0, 1},
      {"vignette feather", vignette.gradient.feather, 0, 1},
      {"vignette exposure", vignette.exposure, 0, 1},
      {"aspect ratio", vignette.ratio, 0, 1},
      {"vignette opacity", vignette.opacity, 0, 1},
      {"damage opacity", s.film_damage.opacity, 0, 1},
      {"damage chromaticity", s.film_damage.chromaticity, 0, 1},
      {"total amount", s.film_damage.total_amount, 0.5f, 1.5f},
      {"dust amount", dust.amount, 0, 128},
      {"dust negative balance", dust.negative_balance, 0, 1},
      {"dust size balance", dust.size_balance, 0, 1},
      {"dust opacity", dust.opacity, 0, 1},
      {"dust scale", dust.scale, 0, 2},
      {"dust chromaticity", dust.chromaticity, 0, 1},
      {"breath exposure", s.film_breath.exposure.impact, 0, 0.2f},
      {"breath contrast", s.film_breath.contrast.impact, 0, 4},
      {"breath colour", s.film_breath.color.impact, 0, 5},
      {"breath impact", s.film_breath.impact, 0, 1},
      {"translation x", weave.translate_curve_x.impact, 0, 0.0025f},
      {"translation y", weave.translate_curve_y.impact, 0, 0.0025f},
      {"rotation", weave.rotate.impact, 0, 0.01f},
      {"weave impact", weave.impact, 0, 1},
      {"total impact", s.output.opacity, 0, 1},
      {"red radius", s.blur.red_radius, 0, 1},
      {"green radius", s.blur.green_radius, 0, 1},
      {"blue radius", s.blur.blue_radius, 0, 1},
  };
  for (const auto& [name, slider, lo, hi] : sliders) {
    EXPECT_EQ(slider.lo, lo) << name;
    EXPECT_EQ(slider.hi, hi) << name;
  }
  // The levels lie 5 steps from either end of the scale from 0 to 255, at about 0.02 and 0.98.
  EXPECT_EQ(s.output.clipping_colors.low, 5 / 255.0f);
  EXPECT_EQ(s.output.clipping_colors.high, 250 / 255.0f);
}

TEST(DefaultState, OffersTheMovingEffectsOnlyOnceAMaskSaysSo) {
  const State s;
  EXPECT_FALSE(s.film_breath.available);
  EXPECT_FALSE(s.gate_weave.available);
}

/// The effects that a mask makes available, each as its own bit.
FeatureMask available_with(FeatureMask mask) {
  State s;
  apply_feature_mask(s, mask);
  // The camera and ca_reduction lie within the input, so they count only together with it.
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
  // These bits open just their own effect. Left out are 0x2 and 0x4, which need the input, 0x1;
  // 0x40, which opens together with 0x20 or 0x80; and 0x4000, which brings others along. 0x400 and
  // 0x20000 open nothing in the table above.
  constexpr FeatureMask independent = 0xC03DBBB9;
  for (FeatureMask bit = 1; bit != 0; bit <<= 1) {
    if (bit != feature::film_breath) {
      EXPECT_EQ(available_with(bit), bit & independent) << std::hex << bit;
    }
  }
  for (const FeatureMask mask : {0x3u, 0x5u, 0x60u, 0xC0u, 0x139BFu}) EXPECT_EQ(available_with(mask), mask);
  // 0x40A0 is 0x4000 + 0x80 + 0x20, so the print media, 0x40, stays closed.
  EXPECT_EQ(available_with(0x4000), 0x40A0u) << "film breath brings the print and the colour head";
}

TEST(Overscan, ComparesOnlyWhatChangesTheGate) {
  using states::Overscan;
  // Changes one default record and compares it with a fresh one, so the result depends on that
  // change alone.
  const auto equal_after = [](const std::function<void(Overscan&)>& change) {
    Overscan changed;
    change(changed);
    return changed == Overscan();
  };
  EXPECT_TRUE(equal_after([](Overscan& o) { o.enabled = true, o.available = false, o.scale.max = 7; }));
  // Both changes are half of their tolerance, 0.001 for the exposure and 0.00001 for a slider.
  EXPECT_TRUE(equal_after([](Overscan& o) { o.exposure = 0.0005f, o.scale.value = 0.000005f; }));
  for (const auto slider : {&Overscan::scale, &Overscan::gate_defocus, &Overscan::lens_zoom,
                            &Overscan::offset_x, &Overscan::offset_y}) {
    // The step is twice the tolerance. It also has to show at a lens zoom of 100, where
    // neighbouring floats are about 0.0000076 apart: the sum moves by three of these, about
    // 0.000023.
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
  // The id "hairs" is known, so the new record takes over the second place, while "stains" becomes
  // the fourth.
  damage.set_damage_type({.name = "Fibres", .id = "hairs"});
  damage.set_damage_type({.id = "stains"});
  ASSERT_EQ(damage.damage_types().size(), 4u);
  EXPECT_EQ(damage.damage_types()[1].name, "Fibres");
  EXPECT_EQ(damage.damage_types()[3].id, "stains");
  // The copy has its own list, so changing it leaves the original as it was.
  EXPECT_EQ(original.damage_types()[1].name, "Hairs");
}

/// Assigns two records to each other and to themselves from two threads. Every copy has to be whole.
template <class Record, class Predicate>
void expect_whole_copies(Record a, Record b, Predicate is_whole) {
  // Each thread writes only to its own `target` and reads the other's as `source`. `own` is a
  // private copy that gives the target its first content back, so `source` keeps changing under
  // the reader.
  const auto assign = [&](Record& target, const Record& source, const Record& own) {
    for (int i = 0; i < 5000; ++i) {
      target = source;
      // A self-assignment that locked one plain mutex twice could hang here.
      target = std::as_const(target);
      // The copy is taken while the other thread may be writing, so a mix of old and new content
      // would show.
      ASSERT_TRUE(is_whole(Record(source)));
      target = own;
    }
  };
  // std::ref is needed because a thread copies its arguments. The jthread joins when it goes out
  // of scope, before the parameters `a` and `b` are destroyed. The threads assign in opposite
  // directions, so locking in the order of the operands could end in a deadlock.
  const std::jthread one(assign, std::ref(a), std::cref(b), Record(a));
  // `b` can still be copied here, as the other thread writes only to `a`.
  assign(b, a, Record(b));
}

TEST(GuardedRecords, SurviveSelfAssignmentAndOppositeAssignmentsOnTwoThreads) {
  states::FilmDamage damage;
  damage.freeze = true;
  damage.set_damage_type({.id = "stains"});
  // The pairing makes a mix visible: three types go with freeze off and four with freeze on.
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
