#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Fades the print towards grey.
class FilmSaturationKernel : public Stage {
 public:
  FilmSaturationKernel(const LaunchContext& context, const State& state);

 private:
  void setup(CommandEncoder& encoder) override;
};

}  // namespace vantorel
