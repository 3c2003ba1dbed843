#pragma once

#include "vantorel/framework/stages/masked_stage.h"

namespace vantorel {

/// Lets the edges of bright areas glow into their surroundings.
class FilmBloomKernel : public MaskedStage {
 public:
  FilmBloomKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
  Texture emit(const Texture& reduced) const;
};

}  // namespace vantorel
