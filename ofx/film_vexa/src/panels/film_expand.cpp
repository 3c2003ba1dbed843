#include "panels/film_expand.h"

#include "vantorel/core/option_lists.h"

namespace vantorel::ofx {

Controls FilmExpandContext::controls(State& state) {
  states::Expand& expand = state.expand;
  return {
      group("expandGroup", "Expand", "Expand"),
      slider("blackPoint", "Black Point", "Apply black point correction", expand.blacks),
      slider("whitePoint", "White Point", "Apply white point correction", expand.whites),
      choice("colorMode", "Color Mode", "Choose Expanding Color Mode", expand.value.mode, color_mode_names),
      effect_switch("expandEnabled", expand.enabled, edition().starts_on(feature::film_expand)),
  };
}

}  // namespace vantorel::ofx
