#pragma once

#include "vantorel/core/states/grain.h"
#include "vantorel/framework/stages/masked_stage.h"

namespace vantorel {

/// Writes into `scan` the grain of the texels that the grain's resampling reads for a picture of `picture`'s
/// size, and no others. `source` is the picture whose luma the grain follows, and `timer` chooses the
/// pattern.
void generate_film_grain(const LaunchContext& context, const states::Grain& grain, const Texture& source,
                         const CommandEncoder::Size& picture, const Texture& scan, float timer);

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
