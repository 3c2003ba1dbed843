#pragma once

#include "vantorel/gpu/kernel.h"
#include "vantorel/gpu/kernels/types.h"

namespace vantorel {

/// Copies into a destination of any size. Unlike `PassKernel` it interpolates between equal sizes too.
class ResampleKernel : public Kernel {
 public:
  explicit ResampleKernel(const LaunchContext& context, VNTL_InterpolationMode mode = VNTL_Bilinear);
};

}  // namespace vantorel
