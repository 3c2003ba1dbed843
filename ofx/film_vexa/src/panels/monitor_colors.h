/*
 * Declares a final panel that takes over its base's constructors and overrides the row list and
 * the parameter-change handler.
 */
#pragma once

#include "panels/effect_context.h"

namespace vantorel::ofx {

class MonitorColorsContext final : public EffectContext {
 public:
  using EffectContext::EffectContext;

  void changed_param(State& state, const OFX::InstanceChangedArgs& args, const std::string& name) override;

 private:
  Controls controls(State& state) override;
};

}  // namespace vantorel::ofx
