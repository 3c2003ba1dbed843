#pragma once

#include "vantorel/framework/stages/masked_stage.h"

namespace vantorel {

/// Lays dust, hairs and scratches over the picture, each type over the one before.
class FilmDamageKernel : public MaskedStage {
 public:
  FilmDamageKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
};

}  // namespace vantorel
