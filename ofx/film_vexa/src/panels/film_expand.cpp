#include "panels/film_expand.h"

#include "vantorel/core/option_lists.h"

namespace vantorel::ofx {

Controls FilmExpandContext::controls(State& state) {
  states::Expand& expand = state.expand;
  return {
      group("expandGroup", "Expand", "Expand"),
      slider("blackPoint", "Black Point", "Apply black point correction", expand.blacks),
      slider("whitePoint", "White Point", "Apply white point correction", expand.whites),
      choice("colorMode", "Color Mode", "Choose Expanding Color Mode", expand.value.mode, color_mode_names)
          .with(trait::off_when_absent),
      effect_switch("expandEnabled", expand.enabled, edition().starts_on(feature::film_expand)),
  };
}

void FilmExpandContext::update_state(State& state, OfxTime time) {
  EffectContext::update_state(state, time);
  // The stage blends by it, and nothing on the panel weakens the expansion.
  state.expand.value.impact = 1;
}

}  // namespace vantorel::ofx
