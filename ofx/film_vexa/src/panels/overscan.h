#pragma once

#include "panels/effect_context.h"

namespace vantorel::ofx {

class OverscanContext final : public EffectContext {
 public:
  using EffectContext::EffectContext;

  void attach(const OFX::ImageEffect& effect) override;
  void changed_param(State& state, const OFX::InstanceChangedArgs& args, const std::string& name) override;

 private:
  Controls controls(State& state) override;

  void update_gate_selector();
  /// Those of the chosen gate. The chosen position stays, if the gate has it.
  void update_shape_selector();
};

}  // namespace vantorel::ofx
