#include "vantorel/core/features.h"

#include "vantorel/core/state.h"

namespace vantorel {

void apply_feature_mask(State& state, FeatureMask mask) {
  const auto has = [mask](FeatureMask features) { return has_any(mask, features); };

  if (has(feature::input)) {
    state.input.enabled = true;
    state.input.camera.available = has(feature::camera_profile);
    state.input.ca_reduction.available = has(feature::ca_reduction);
  } else {
    state.input.available = false;
  }
  state.input.developer.include = has(feature::developer);

  states::Print& print = state.print_options;
  print.available = has(feature::print | feature::film_breath);
  print.color_head.available = has(feature::color_head | feature::film_breath);
  print.print_media.available = has(feature::print_group) && has(feature::print_media);
  if (has(feature::film_breath)) {
    // What is there only for film breath to act through starts switched off.
    print.enabled = print.enabled && has(feature::print);
    print.color_head.enabled = print.color_head.enabled && has(feature::color_head);
  }

  state.film.available = has(feature::film_profile);
  state.film_compression.available = has(feature::film_compression);
  state.expand.available = has(feature::film_expand);
  state.grain_options.available = has(feature::grain);
  state.halation_options.available = has(feature::halation);
  state.bloom_options.available = has(feature::bloom);
  state.vignette_options.available = has(feature::vignette);
  state.film_breath.available = has(feature::film_breath);
  state.gate_weave.available = has(feature::gate_weave);
  state.film_damage.available = has(feature::film_damage);
  state.overscan.available = has(feature::overscan);
  state.output.available = has(feature::output);
  state.output.false_colors.available = has(feature::monitor_colors);
  state.blur.available = has(feature::blur);
  state.color_checker.available = has(feature::color_checker);
}

}  // namespace vantorel
