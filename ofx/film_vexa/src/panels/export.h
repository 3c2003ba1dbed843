#pragma once

#include "panels/effect_context.h"

namespace vantorel::ofx {

class ExportContext final : public EffectContext {
 public:
  using EffectContext::EffectContext;

  void update_state(State& state, OfxTime time) override;
  void changed_param(State& state, const OFX::InstanceChangedArgs& args, const std::string& name) override;

 private:
  Controls controls(State& state) override;

  bool disable_input_transform_ = !default_state().export_options.enabled.camera_profile;
};

}  // namespace vantorel::ofx
