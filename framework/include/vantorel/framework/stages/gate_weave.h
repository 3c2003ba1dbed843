#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Moves the picture into the pose that the time curves have chosen for this frame.
class GateWeaveKernel : public Stage {
 public:
  GateWeaveKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
};

}  // namespace vantorel
