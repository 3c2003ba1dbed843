#pragma once

#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Fades the whole look in over the picture as it came.
class OutputBlendKernel : public Stage {
 public:
  OutputBlendKernel(const LaunchContext& context, const State& state, Texture unprocessed);

  void set_unprocessed(Texture unprocessed) { unprocessed_ = std::move(unprocessed); }

 private:
  void setup(CommandEncoder& encoder) override;

  Texture unprocessed_;
};

}  // namespace vantorel
