#pragma once

#include "vantorel/framework/stages/masked_stage.h"

namespace vantorel {

/// Adds the red glow that film shows around bright lights.
class HalationKernel : public MaskedStage {
 public:
  HalationKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
  void spread(const Texture& light, const Texture& mask) const;
};

}  // namespace vantorel
