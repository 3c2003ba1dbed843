#pragma once

#include "vantorel/gpu/kernel.h"

namespace vantorel {

/// Moves, turns and scales the picture, on opaque black. Source and destination may be the same texture.
class TransformKernel : public Kernel {
 public:
  struct Options {
    float x = 0;  ///< In picture widths; a positive one moves the picture to the left.
    float y = 0;
    float angle = 0;  ///< In radians.
    float scale_x = 1;
    float scale_y = 1;
  };

  TransformKernel(const LaunchContext& context, const Options& options);

 private:
  void run() override;

  Options options_;
};

}  // namespace vantorel
