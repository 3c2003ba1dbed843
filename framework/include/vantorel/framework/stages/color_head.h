#pragma once

#include "vantorel/framework/stages/masked_stage.h"

namespace vantorel {

/// Filters the print as an enlarger's colour head does, and tones its shadows, midtones and highlights.
class ColorHeadKernel : public MaskedStage {
 public:
  ColorHeadKernel(const LaunchContext& context, const State& state);

 private:
  void setup(CommandEncoder& encoder) override;
};

}  // namespace vantorel
