#include "panels/film_breath.h"

namespace vantorel::ofx {

FilmBreathContext::FilmBreathContext(Edition edition)
    : PresetContext(std::move(edition), &State::film_breath, {"FilmBreath::selector", "FilmBreath"}) {}

Controls FilmBreathContext::controls(State& state) {
  using namespace trait;
  states::FilmBreath& breath = state.film_breath;
  return {
      group("filmBreath", "Film Breath", "Film Breath"),
      preset_selector("filmBreathProfileSelector", "Choose Film Breath profile"),
      integer("filmBreathPeriod", "Period", "Breath Duration In Frames", breath.period, 1, max_period)
          .with(preset_controlled),
      slider("filmBreathExposure", "Exposure", "Exposure Breath", breath.exposure.impact)
          .with(preset_controlled),
      slider("filmBreathContrast", "Tonal Contrast", "Tonal Contrast Breath", breath.contrast.impact)
          .with(preset_controlled),
      slider("filmBreathColor", "Color", "Color Breath", breath.color.impact).with(preset_controlled),
      slider("filmBreathImpact", "Impact", "Total Impact Breath", breath.impact).with(free_slider),
      effect_switch("filmBreathEnabled", breath.enabled, edition().starts_on(feature::film_breath))
          .with(off_when_absent),
  };
}

}  // namespace vantorel::ofx
