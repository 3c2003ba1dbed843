#include "panels/output.h"

namespace vantorel::ofx {

Controls OutputContext::controls(State& state) {
  return {
      group("outputGroup", "Output", "Output Group", /*open=*/false),
      slider("outputImpact", "Total Impact", "Apply global film impact correction", state.output.opacity),
  };
}

void OutputContext::update_state(State& state, OfxTime time) {
  // Without the slider the look applies in full.
  state.output.opacity.value = state.output.opacity.max;
  EffectContext::update_state(state, time);
}

}  // namespace vantorel::ofx
