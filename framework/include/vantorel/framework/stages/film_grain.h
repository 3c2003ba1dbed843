#pragma once

#include "vantorel/framework/stages/masked_stage.h"

namespace vantorel {

/// Softens the picture to what the emulsion resolves, then lays over it grain that is generated at the
/// resolution of a film scan. The grain is new at every run.
class FilmGrainKernel : public MaskedStage {
 public:
  FilmGrainKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
  Texture generate_grain(float canvas_factor) const;
};

}  // namespace vantorel
