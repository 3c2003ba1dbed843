#include "vantorel/framework/curves/time_curves.h"

#include <algorithm>
#include <cmath>

namespace vantorel {
namespace {

// The flicker overshoots the factor's range on both sides, so that damage dwells at none and at all of it.
constexpr float flicker_min = -0.5f;
constexpr float flicker_max = 1.3f;
constexpr float least_amount_factor = 0.01f;
constexpr float full_amount_factor = 1;

/// A swing about zero with the amplitude of `curve` and the timing of `effect`.
template <class Effect>
RandomTimeCurve::Shape swing(const Effect& effect, const states::TimeCurve& curve) {
  const float amplitude = map_range(curve.impact);
  return {-amplitude, amplitude, effect.period, effect.length};
}

}  // namespace

void TimeCurves::update(State& state) {
  const std::lock_guard lock(mutex_);
  const float total_impact = map_range(state.output.opacity);
  breathe(state);
  weave(state.gate_weave, total_impact);
  flicker(state.film_damage, total_impact);
}

void TimeCurves::breathe(State& state) {
  const states::FilmBreath& breath = state.film_breath;
  exposure_.update(swing(breath, breath.exposure));
  contrast_.update(swing(breath, breath.contrast));
  for (RandomTimeCurve* color : {&yellow_, &magenta_, &cyan_}) color->update(swing(breath, breath.color));

  // Breath also acts through a stage that the user has switched off, whose sliders must then count for
  // nothing.
  const float amount = breath.enabled ? map_range(breath.impact) : 0;
  const auto drift = [amount](float& value, bool stage_enabled, RandomTimeCurve& curve) {
    value = (stage_enabled ? value : 0) + curve.next() * amount;
  };

  const states::Print defaults;
  states::Print& print = state.print_options;
  if (print.enabled || breath.enabled) {
    drift(print.exposure, print.enabled, exposure_);
    drift(print.tonal_contrast.value, print.enabled, contrast_);
  } else {
    print.exposure = defaults.exposure;
    print.tonal_contrast.value = defaults.tonal_contrast.value;
  }

  states::ColorHead& head = print.color_head;
  if (head.enabled || breath.enabled) {
    drift(head.yellow.value, head.enabled, yellow_);
    drift(head.magenta.value, head.enabled, magenta_);
    drift(head.cyan.value, head.enabled, cyan_);
  } else {
    head = defaults.color_head;
  }
}

void TimeCurves::weave(states::GateWeave& gate, float total_impact) {
  const float amount = gate.enabled ? map_range(gate.impact) * total_impact : 0;
  const auto advance = [&](RandomTimeCurve& curve, const states::TimeCurve& amplitude) {
    curve.update(swing(gate, amplitude));
    const float value = curve.next();
    return gate.enabled ? value * amount : 0;
  };
  gate.translate_x = advance(translate_x_, gate.translate_curve_x);
  gate.translate_y = advance(translate_y_, gate.translate_curve_y);
  gate.angle = advance(angle_, gate.rotate);

  // The zoom follows the widest swing and not this frame's, or the picture would pump.
  const float widest_shift = std::max(std::abs(translate_x_.max()), std::abs(translate_y_.max()));
  const float margin = std::max(std::sqrt(widest_shift), std::abs(std::tan(angle_.max())));
  gate.scale = gate.enabled && gate.auto_zoom ? 1 / (1 + amount * margin) : 1;
}

void TimeCurves::flicker(states::FilmDamage& damage, float total_impact) {
  std::vector<states::PatchState>& types = damage.damage_types();
  if (damage_.empty())
    damage_.assign(std::max<std::size_t>(types.size(), 1), RandomTimeCurve(full_amount_factor));
  for (RandomTimeCurve& curve : damage_) {
    curve.update({flicker_min, flicker_max, damage.period, damage.length, damage.period_jitter});
  }
  if (!damage.enabled || damage.freeze) return;

  const bool flickers = damage.amount_jitter && damage.period >= 2;
  for (std::size_t i = 0; i < types.size(); ++i) {
    const float factor = flickers ? damage_[i % damage_.size()].next() * total_impact : full_amount_factor;
    types[i].amount_factor = std::clamp(factor, least_amount_factor, full_amount_factor);
  }
}

}  // namespace vantorel
