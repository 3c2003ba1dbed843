#include "vantorel/framework/chains/base.h"

#include "vantorel/framework/stages/film_expand.h"

namespace vantorel::processor {

Base::Base(const LaunchContext& context, const State& state) : StageChain(context, "Base Filter") {
  if (state.expand.available)
    append<FilmExpandKernel>([](const State& s) { return s.expand.enabled; }, state);
}

void Base::update(const State& state) {
  if (!state.overscan.enabled) {
    for (const Item& item : items()) item.kernel->set_mask(mask_);
  }
  StageChain::update(state);
}

}  // namespace vantorel::processor
