#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Removes the coloured fringes that a lens leaves on edges next to highlights.
class CAReductionKernel : public Stage {
 public:
  CAReductionKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
  Texture find_fringes(const Texture& reduced) const;
};

}  // namespace vantorel
