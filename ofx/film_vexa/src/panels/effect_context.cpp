#include "panels/effect_context.h"

#include <algorithm>

#include "panels/declaration.h"

namespace vantorel::ofx {

const State& EffectContext::default_state() {
  static const State state;
  return state;
}

void EffectContext::describe(const OFX::PageParamDescriptor& page,
                             const OFX::ImageEffectDescriptor& descriptor) {
  declare(controls(defaults_), page, descriptor);
}

void EffectContext::attach(const OFX::ImageEffect& effect) {
  default_controls_ = controls(defaults_);
  for (const Control& control : default_controls_) parameters_.fetch(control, effect);
}

void EffectContext::update_state(State& state, OfxTime time) {
  for (const Control& control : controls(state)) parameters_.read(control, time);
}

void EffectContext::disable(State& state) {
  for (const Control& control : controls(state)) {
    if (!control.is(trait::switches_effect)) continue;
    *std::get<Toggle>(control.kind).value = false;
    parameters_.write(control);
  }
}

void EffectContext::read_control(State& state, const std::string& name, OfxTime time) {
  for (const Control& control : controls(state)) {
    if (control.name == name) parameters_.read(control, time);
  }
}

void EffectContext::move_gang(const std::string& leader, OfxTime time) {
  const auto* param = parameters_.find<OFX::DoubleParam>(leader);
  if (!param || !std::ranges::find(default_controls_, leader, &Control::name)->is(trait::ganged)) return;
  const double value = param->getValueAtTime(time);
  for (const Control& control : default_controls_) {
    if (control.is(trait::ganged) && control.name != leader)
      parameters_.set<OFX::DoubleParam>(control.name, value);
  }
}

}  // namespace vantorel::ofx
