#pragma once

#include "panels/effect_context.h"

namespace vantorel::ofx {

class FilmExpandContext final : public EffectContext {
 public:
  using EffectContext::EffectContext;

  void update_state(State& state, OfxTime time) override;

 private:
  Controls controls(State& state) override;
};

}  // namespace vantorel::ofx
