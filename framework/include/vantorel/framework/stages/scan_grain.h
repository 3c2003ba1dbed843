#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// The cheaper grain model: it softens the picture and adds noise at the picture's own resolution.
class ScanGrainKernel : public Stage {
 public:
  ScanGrainKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
};

}  // namespace vantorel
