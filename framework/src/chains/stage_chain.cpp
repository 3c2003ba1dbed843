/*
 * Switches each stage on or off by its condition and passes the state to enabled stages only, so a
 * disabled one keeps its earlier settings until it runs again.
 */
#include "vantorel/framework/chains/stage_chain.h"

#include "vantorel/framework/stages/stage.h"

namespace vantorel::processor {

void StageChain::update(const State& state) {
  for (const auto& [kernel, runs] : conditions_) {
    const bool enabled = runs(state);
    set_enable(kernel, enabled);
    if (auto* stage = dynamic_cast<Stage*>(kernel.get()); stage != nullptr && enabled) stage->update(state);
  }
}

}  // namespace vantorel::processor
