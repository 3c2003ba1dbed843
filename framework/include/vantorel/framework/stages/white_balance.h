#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Corrects the temperature and the tint of the footage.
class WBKernel : public Stage {
 public:
  WBKernel(const LaunchContext& context, const State& state);

 private:
  void setup(CommandEncoder& encoder) override;
};

}  // namespace vantorel
