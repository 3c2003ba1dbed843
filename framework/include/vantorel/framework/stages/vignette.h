#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Darkens or brightens the picture outside an ellipse around a movable centre.
class VignetteKernel : public Stage {
 public:
  VignetteKernel(const LaunchContext& context, const State& state);

 private:
  void setup(CommandEncoder& encoder) override;
};

}  // namespace vantorel
