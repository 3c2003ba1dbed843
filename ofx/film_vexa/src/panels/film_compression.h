#pragma once

#include "panels/effect_context.h"

namespace vantorel::ofx {

class FilmCompressionContext final : public EffectContext {
 public:
  using EffectContext::EffectContext;

 private:
  Controls controls(State& state) override;
};

}  // namespace vantorel::ofx
