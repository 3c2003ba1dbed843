#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Decodes the footage with its camera's table. Without a usable profile it changes nothing.
class CameraProfileKernel : public Stage {
 public:
  CameraProfileKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
};

}  // namespace vantorel
