/*
 * Declares the film grain controls and hands the grain part of the state to PresetContext for the
 * work with presets. Two kinds of control stand apart from those a preset drives: the amount,
 * which is a free slider, and the hidden cluster pair, which is marked as overruled by the preset.
 */
#include "panels/grain.h"

#include <array>

namespace vantorel::ofx {
namespace {

// The options have no ids, so a name's place in the array is what ties it to a value of the state.
// Reordering them changes what a saved choice means.
constexpr std::array film_type_names{"Negative", "Positive"};
constexpr std::array generator_names{"Analogue", "Noise"};
// Runs parallel to generator_names: the hint at an index describes the name at the same index.
constexpr std::array generator_hints{"Analogue Grain", "Noise Grain"};

}  // namespace

GrainContext::GrainContext(Edition edition)
    : PresetContext(std::move(edition), &State::grain_options, {"Grain::update_selectors", "FilmGrain"}) {}

Controls GrainContext::controls(State& state) {
  using namespace trait;
  states::Grain& grain = state.grain_options;
  // The slider below gets the limits swapped, max as its lower end and min as its upper. A min of
  // 8 and a max of 2 would give a slider from 2 to 8.
  RangedValue& resolution = grain.resolution_factor;  // Its range runs backwards, which a slider's cannot.
  return {
      group("grainGroup", {"Film Grain", "Film Grain Emulation", "Film Grain Emulation"}, "Film Grain"),
      preset_selector("grainProfileSelector", "Choose Film Grain Profile"),
      slider("grainSizeScale", "Size", "Apply Grain Size", grain.scale, 0.01).with(preset_controlled),
      slider("grainAmount", "Amount", "Apply Total Grain Amount", grain.amount).with(free_slider),
      slider("grainResolutionFactor", "Film Resolution", "Apply Total Film Resolution", resolution.value,
             resolution.max, resolution.min, 0.1)
          .with(preset_controlled),
      slider("grainShadows", "Shadows", "Apply Grain Shadows Amount", grain.shadows).with(preset_controlled),
      slider("grainMidtones", "Midtones", "Apply Grain Midtones Amount", grain.midtones)
          .with(preset_controlled),
      slider("grainHighlights", "Highlights", "Apply Grain Highlights Amount", grain.highlights)
          .with(preset_controlled),
      slider("grainColorAmount", "Chroma", "Apply Grain Chroma Amount", grain.color).with(preset_controlled),
      choice("grainResolutionType", "Film Type", "Film Type", grain.resolution_type, film_type_names)
          .with(preset_controlled),
      choice("grainTypeGenerator", "Mode", "Generator Mode", grain.type, generator_names, generator_hints)
          .with(preset_controlled),
      slider("grainClusterSize", "Uniformity", "Apply Grain Uniformity Amount", grain.cluster_size, 0.4, 3,
             0.001)
          .with(hidden | overruled_by_preset),
      toggle("grainIsClustered", "Clustered", grain.is_clustered)
          .with(hidden | overruled_by_preset | may_animate),
      effect_switch("grainEnabled", grain.enabled, edition().starts_on(feature::grain)).with(off_when_absent),
  };
}

}  // namespace vantorel::ofx
