#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Paints crushed shadows blue and clipped highlights red.
class ClippingColorsKernel : public Stage {
 public:
  ClippingColorsKernel(const LaunchContext& context, const State& state);

 private:
  void setup(CommandEncoder& encoder) override;
};

}  // namespace vantorel
