/*
 * Checks the film chain from its list of stages to its rendered pixels. The first two tests build
 * a film from a state and compare the stage names, in order, with an expected string: all that an
 * edition holds, then those that a state switches on. The others render pictures and check the
 * fade over the source, the holes of a gate, movement over time and output at extreme sizes. Every
 * state starts from an edition's feature mask, so a field that a test leaves alone keeps that
 * edition's setting.
 */
#include "vantorel/framework/chains/film.h"

#include <gmock/gmock.h>

#include "vantorel/core/features.h"
#include "vantorel/framework/curves/time_curves.h"
#include "vantorel/framework/stages/bloom.h"
#include "vantorel/framework/stages/ca_reduction.h"
#include "vantorel/framework/stages/camera_profile.h"
#include "vantorel/framework/stages/clipping_colors.h"
#include "vantorel/framework/stages/color_head.h"
#include "vantorel/framework/stages/false_colors.h"
#include "vantorel/framework/stages/film_compression.h"
#include "vantorel/framework/stages/film_damage.h"
#include "vantorel/framework/stages/film_expand.h"
#include "vantorel/framework/stages/film_grain.h"
#include "vantorel/framework/stages/film_normalize.h"
#include "vantorel/framework/stages/film_print.h"
#include "vantorel/framework/stages/film_profile.h"
#include "vantorel/framework/stages/film_saturation.h"
#include "vantorel/framework/stages/gate_weave.h"
#include "vantorel/framework/stages/halation.h"
#include "vantorel/framework/stages/halation_bloom_mixer.h"
#include "vantorel/framework/stages/output_blend.h"
#include "vantorel/framework/stages/overscan.h"
#include "vantorel/framework/stages/scan_grain.h"
#include "vantorel/framework/stages/source_boost.h"
#include "vantorel/framework/stages/stream_transform.h"
#include "vantorel/framework/stages/vignette.h"
#include "vantorel/framework/stages/white_balance.h"
#include "vantorel/testing/device.h"

namespace vantorel::testing {
namespace {

constexpr FeatureMask standard = 0x139BF;
constexpr FeatureMask full = 0xC03FFFFF;

State edition(FeatureMask mask) {
  State state;
  apply_feature_mask(state, mask);
  return state;
}

// Only these five groups are switched off. The mixer and the output blend still run after this,
// which is why every expectation in the switching test contains both.
State with_everything_off(FeatureMask mask) {
  State state = edition(mask);
  state.input.enabled = state.film.enabled = state.expand.enabled = false;
  state.print_options.enabled = state.grain_options.enabled = false;
  return state;
}

// Matches the exact dynamic type, so a subclass of a listed stage is not taken for its base. A
// stage missing from the table goes by its kernel name.
std::string name_of(const Kernel& kernel) {
  static const std::pair<const std::type_info&, const char*> names[] = {
      {typeid(StreamTransform), "space"},      {typeid(SourceBoost), "boost"},
      {typeid(CameraProfileKernel), "camera"}, {typeid(CAReductionKernel), "defringe"},
      {typeid(WBKernel), "balance"},           {typeid(FilmCompression), "compression"},
      {typeid(HalationBloomMixer), "mixer"},   {typeid(HalationKernel), "halation"},
      {typeid(FilmBloomKernel), "bloom"},      {typeid(VignetteKernel), "vignette"},
      {typeid(FilmGrainKernel), "grain"},      {typeid(ScanGrainKernel), "noise"},
      {typeid(FilmPrintKernel), "print"},      {typeid(FilmNormalizeKernel), "normalize"},
      {typeid(FilmProfileKernel), "negative"}, {typeid(FilmPrintProfileKernel), "medium"},
      {typeid(FilmExpandKernel), "expand"},    {typeid(ColorHeadKernel), "head"},
      {typeid(FilmDamageKernel), "damage"},    {typeid(FilmSaturationKernel), "saturation"},
      {typeid(OutputBlendKernel), "blend"},    {typeid(GateWeaveKernel), "weave"},
      {typeid(FalseColorsKernel), "zones"},    {typeid(ClippingColorsKernel), "clipping"},
      {typeid(OverscanKernel), "overscan"},
  };
  for (const auto& [type, name] : names) {
    if (type == typeid(kernel)) return name;
  }
  return kernel.get_kernel_name();
}

/// The entries of both chains in order, each followed by a space.
std::string entries(const State& state, bool only_enabled) {
  const processor::Film film(device().queue, state);
  std::string list;
  // The film's own items are chains, and the stages sit one level below. Only a stage's own switch
  // is looked at, not that of its chain.
  for (const Filter::Item& chain : film.items()) {
    for (const Filter::Item& item : chain.filter->items()) {
      if (item.enabled || !only_enabled) list += name_of(*item.kernel) + ' ';
    }
  }
  return list;
}

// Disabled stages count here, so the lists show what an edition builds and not what would run. A
// lone halation or bloom is a stage of its own, while the full edition has the mixer in place of
// both.
TEST(Film, HasTheStagesOfItsEdition) {
  const std::pair<FeatureMask, const char*> cases[] = {
      {standard,
       "space boost camera defringe balance bloom vignette grain noise print normalize negative expand head "
       "saturation space blend space zones clipping space "},
      {full,
       "space boost camera defringe balance compression mixer vignette overscan grain noise print normalize "
       "negative medium space expand head damage saturation space blend weave space zones clipping space "},
      {feature::input | feature::halation, "space balance halation space space clipping space "},
      {feature::film_breath, "space print head saturation space space clipping space "},
  };
  for (const auto& [mask, expected] : cases) EXPECT_EQ(entries(edition(mask), false), expected);
}

// Space conversions come and go with the stages that need them: grain sits between two, while
// compression, damage and weave bring none. Print brings normalize and saturation along, but drops
// normalize for a linear medium when the film is off. The vignette leaves the list once overscan
// is on, because the overscan stage then draws it within the gate's window.
TEST(Film, RunsWhatTheStateSwitchesOn) {
  const struct {
    void (*change)(State&);
    const char* expected;
  } cases[] = {
      {[](State&) {}, "mixer blend "},
      {[](State& s) { s.input.enabled = true; }, "boost balance mixer blend "},
      {[](State& s) { s.input.space.id = "rec_2020_g22"; }, "space mixer space blend "},
      {[](State& s) { s.input.space.type = VNTL_Camera; }, "camera mixer blend "},
      {[](State& s) { s.input.space.type = VNTL_Camera, s.input.camera.enabled = false; }, "mixer blend "},
      {[](State& s) { s.expand.enabled = true, s.output.space_active = false; }, "space mixer expand blend "},
      {[](State& s) { s.grain_options.enabled = true; }, "space mixer grain space blend "},
      {[](State& s) { s.grain_options.enabled = true, s.grain_options.type = 1; },
       "space mixer noise space blend "},
      {[](State& s) { s.film.enabled = true; }, "space mixer normalize negative space blend "},
      {[](State& s) { s.film.enabled = true, s.film.profile.normalize = false; },
       "space mixer negative space blend "},
      // A linear print medium needs the film normalised whatever the film's own record says.
      {[](State& s) {
         s.film.enabled = true, s.film.profile.normalize = false;
         s.print_options.print_media.profile.id = "linear";
       },
       "space mixer normalize negative space blend "},
      {[](State& s) { s.print_options.enabled = true; },
       "space mixer print normalize saturation space blend "},
      {[](State& s) { s.print_options.enabled = true, s.print_options.print_media.profile.id = "linear"; },
       "space mixer print saturation space blend "},
      {[](State& s) {
         s.print_options.enabled = s.print_options.cineon_print_space =
             s.print_options.print_media.profile.is_exist = true;
       },
       "space mixer print normalize medium space saturation space blend "},
      {[](State& s) { s.film_breath.enabled = true; }, "space mixer print head saturation space blend "},
      {[](State& s) { s.vignette_options.enabled = true; }, "space mixer vignette space blend "},
      {[](State& s) { s.vignette_options.enabled = s.overscan.enabled = true; },
       "space mixer overscan space blend "},
      {[](State& s) { s.film_compression.enabled = s.film_damage.enabled = s.gate_weave.enabled = true; },
       "compression mixer damage blend weave "},
      {[](State& s) { s.output.false_colors.enabled = true; }, "mixer blend zones "},
      {[](State& s) { s.output.clipping_colors.enabled = true; }, "mixer blend space clipping space "},
  };
  for (const auto& c : cases) {
    State state = with_everything_off(full);
    c.change(state);
    EXPECT_EQ(entries(state, true), c.expected);
  }
}

// With whites at 50 the expansion doubles the values, so 0.2 becomes 0.4, and an opacity of 50
// lands half way, at 0.3. The picture is flat, so scaling it from 3 by 2 to 5 by 4 changes no
// value, and alpha must come through as it was.
TEST(Film, FadesTheLookInOverItsSourceAndLeavesThatAlone) {
  State state = with_everything_off(standard);
  state.expand.enabled = true;
  state.expand.whites.value = 50;
  state.output.opacity.value = 50;
  const Picture picture(3, 2, {0.2f, 0.2f, 0.2f, 0.5f});
  const Texture source = upload(picture);
  processor::Film film(device().queue, state, source, blank_texture(5, 4));
  film.process();
  EXPECT_TRUE(is_near(download(film.get_destination()), Picture(5, 4, {0.3f, 0.3f, 0.3f, 0.5f}), 1e-5f));
  // With no tolerance, a stage that wrote into the source would show here.
  EXPECT_TRUE(is_near(download(source), picture, 0));

  // A later source is the new picture to fade over: 0.1 expands to 0.2, and half way back is 0.15.
  film.set_source(upload(Picture(3, 2, {0.1f, 0.1f, 0.1f, 0.25f})));
  film.process();
  EXPECT_TRUE(is_near(download(film.get_destination()), Picture(5, 4, {0.15f, 0.15f, 0.15f, 0.25f}), 1e-5f));
}

// Compares the full chain's result, inside the holes only, with the framed picture after grain
// alone. A tint or dust that reached a hole would move its pixels away from that.
TEST(Film, KeepsGrainColorHeadAndDamageOffTheHolesOfALargeGate) {
  State state = with_everything_off(full);
  state.overscan.enabled = state.grain_options.enabled = true;
  state.print_options.color_head.enabled = state.film_damage.enabled = true;
  state.print_options.color_head.yellow.value = 50;
  state.grain_options.canvas_size = {64, 64};
  states::PatchState dust = states::dust_preset();
  dust.amount.value = 128;
  dust.negative_balance.value = 50;
  dust.reference_width = 128;
  state.film_damage.damage_types() = {dust};

  // The holes change from run to run, so the framed picture is taken from the middle of this one.
  processor::Base chain(device(), state);
  chain.update(state);
  Picture framed(1, 1);
  Texture mask;
  for (const Filter::Item& item : chain.items()) {
    auto* overscan = dynamic_cast<OverscanKernel*>(item.kernel.get());
    if (overscan == nullptr) continue;
    // The observer is called once the overscan stage has composed its destination and set its
    // mask. The pixels are downloaded on the spot, as later stages may write over that texture.
    overscan->add_overscan_observer([&, overscan] {
      framed = download(overscan->get_destination());
      mask = overscan->get_overscan_mask();
    });
  }
  const Picture result = render(chain, Picture(256, 144, grey(0.5f)));
  // The mask stays null if the overscan stage is absent or has no gate to draw, since the observer
  // is then not called.
  ASSERT_NE(mask, nullptr);

  // Under the mask grain still softens and shades, but the same way every time.
  FilmGrainKernel grain(device(), state);
  grain.set_overscan_mask(mask);
  const Picture expected = render_in_place(grain, framed);
  const Picture film = download(mask);
  int masked = 0;
  for (std::size_t i = 0; i < film.pixels.size(); ++i) {
    // Such a hole lets through at most 1/256, about 0.0039, so a limit of 0.005 still counts it as
    // masked.
    if (film.pixels[i].g > 0.005f) continue;  // An opaque hole has an alpha of 255/256.
    ++masked;
    // Blue is the complement of the yellow set on the colour head, so a tint would show in this
    // channel.
    ASSERT_NEAR(result.pixels[i].b, expected.pixels[i].b, 0.004f) << i;
  }
  // Without this, a mask that has no holes would pass with nothing compared.
  EXPECT_GT(masked, 20);
}

// Raises one amplitude at a time, so a curve that does nothing to the picture cannot hide behind
// one that does.
TEST(Film, MovesWithEachTimeCurveOverALargeNumberOfRenders) {
  State still = with_everything_off(full);
  states::FilmBreath& breath = still.film_breath;
  states::GateWeave& weave = still.gate_weave;
  breath.enabled = weave.enabled = true;
  breath.period = weave.period = 1;
  states::TimeCurve* const amplitudes[] = {&breath.exposure,         &breath.contrast,         &breath.color,
                                           &weave.translate_curve_x, &weave.translate_curve_y, &weave.rotate};
  for (states::TimeCurve* amplitude : amplitudes) amplitude->impact.value = 0;

  const Picture picture = random_picture(16, 16);
  // Renders a first frame and up to twelve more, stopping at the first that differs, since a
  // single later frame may happen to lie close to the first. The curves start afresh with each
  // call, and each frame updates a copy, so still keeps its settings.
  const auto moves = [&] {
    TimeCurves curves;
    const auto next_frame = [&] {
      State state = still;
      curves.update(state);
      return render(processor::Film(device().queue, state), picture);
    };
    const Picture first = next_frame();
    bool moved = false;
    for (int frame = 0; frame < 12 && !moved; ++frame) moved = !is_near(next_frame(), first, 1e-3f);
    return moved;
  };
  // This is the control: nothing may move with all amplitudes at zero, so movement in the loop
  // must come from the curve just raised.
  EXPECT_FALSE(moves());
  for (std::size_t i = 0; i < std::size(amplitudes); ++i) {
    amplitudes[i]->impact.value = 100;
    EXPECT_TRUE(moves()) << i;
    amplitudes[i]->impact.value = 0;
  }
}

// Starts from the plain edition instead of switching everything off, so stages that are not named
// here keep their default switches.
TEST(Film, RendersEveryEffectFromOnePixelToLargeFrames) {
  State state = edition(full);
  state.grain_options.canvas_size = {64, 64};
  state.input.ca_reduction.enabled = state.film_compression.enabled = state.halation_options.enabled = true;
  state.bloom_options.enabled = state.vignette_options.enabled = state.film_damage.enabled = true;
  state.print_options.color_head.enabled = state.gate_weave.enabled = true;
  // The last is above both working heights.
  for (const auto& [width, height] : {std::pair{1, 1}, {2, 2}, {17, 9}, {40, 1200}}) {
    const Picture result = render(processor::Film(device().queue, state), Picture(width, height, grey(0.5f)));
    EXPECT_TRUE(is_finite(result));
    const auto brighter = std::ranges::count_if(result.pixels, [](const Pixel& p) { return p.g > 0.15f; });
    // At least half of the pixels must pass the limit, which a black frame fails. Doubling the
    // count avoids rounding for odd sizes: 17 by 9 has 153 pixels and needs 77.
    EXPECT_GE(2 * brighter, width * height);
  }
}

}  // namespace
}  // namespace vantorel::testing
