#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Stretches the tonal range between a black and a white point, in colour or in luma alone.
class FilmExpandKernel : public Stage {
 public:
  FilmExpandKernel(const LaunchContext& context, const State& state);

 private:
  void setup(CommandEncoder& encoder) override;
};

}  // namespace vantorel
