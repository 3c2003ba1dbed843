/*
 * Declares the blur panel, which answers edits by moving ganged radii together and needs no
 * preset.
 */
#pragma once

#include "panels/effect_context.h"

namespace vantorel::ofx {

class BlurContext final : public EffectContext {
 public:
  using EffectContext::EffectContext;

  void changed_param(State& state, const OFX::InstanceChangedArgs& args, const std::string& name) override;

 private:
  Controls controls(State& state) override;

  bool radii_differ(OfxTime time);
};

}  // namespace vantorel::ofx
