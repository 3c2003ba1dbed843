#include "panels/output.h"

namespace vantorel::ofx {

Controls OutputContext::controls(State& state) {
  return {
      group("outputGroup", "Output", "Output Group", /*open=*/false),
      slider("outputImpact", "Total Impact", "Apply global film impact correction", state.output.opacity),
  };
}

}  // namespace vantorel::ofx
