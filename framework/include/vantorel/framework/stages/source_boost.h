#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Exposes the footage and, with the developer on, bends its contrast and its colour.
class SourceBoost : public Stage {
 public:
  SourceBoost(const LaunchContext& context, const State& state);

 private:
  void setup(CommandEncoder& encoder) override;
};

}  // namespace vantorel
