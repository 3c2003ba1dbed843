#pragma once

#include "vantorel/framework/stages/masked_stage.h"

namespace vantorel {

/// Stands in for both stages in an edition that has both, so that each works from the untouched picture.
class HalationBloomMixer : public MaskedStage {
 public:
  HalationBloomMixer(const LaunchContext& context, const State& state);

 private:
  void run() override;
  template <class Effect>
  Texture render(const State& settings);
};

}  // namespace vantorel
