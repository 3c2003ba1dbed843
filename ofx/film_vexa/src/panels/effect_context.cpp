#include "panels/effect_context.h"

#include "panels/declaration.h"

namespace vantorel::ofx {

const State& EffectContext::default_state() {
  static const State state;
  return state;
}

void EffectContext::describe(const OFX::PageParamDescriptor& page,
                             const OFX::ImageEffectDescriptor& descriptor) {
  State defaults = default_state();
  declare(controls(defaults), page, descriptor);
}

void EffectContext::attach(const OFX::ImageEffect& effect) {
  State defaults = default_state();
  for (const Control& control : controls(defaults)) parameters_.fetch(control, effect);
}

void EffectContext::update_state(State& state, OfxTime time) {
  for (const Control& control : controls(state)) parameters_.read(control, time);
}

void EffectContext::disable(State& state) {
  for (const Control& control : controls(state)) {
    if (!control.is(trait::switches_effect)) continue;
    *std::get<Toggle>(control.kind).value = false;
    if (const auto* param = parameters_.find<OFX::BooleanParam>(control.name)) param->setValue(false);
  }
}

}  // namespace vantorel::ofx
