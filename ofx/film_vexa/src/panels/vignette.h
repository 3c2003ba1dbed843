#pragma once

#include "panels/effect_context.h"

namespace vantorel::ofx {

class VignetteContext final : public EffectContext {
 public:
  using EffectContext::EffectContext;

  void update_state(State& state, OfxTime time) override;

 private:
  Controls controls(State& state) override;

  /// As the user sees it, whichever way the film runs.
  VignettePosition::Coord centre_ = default_state().vignette_options.position.coord;
};

}  // namespace vantorel::ofx
