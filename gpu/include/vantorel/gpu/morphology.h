#pragma once

#include "vantorel/gpu/kernel.h"

namespace vantorel {

/// Runs a window that reaches `size` pixels to either side along the rows and then along the columns, through
/// half-float scratch. With no iterations the destination is not written.
class MorphKernel : public Kernel {
 protected:
  MorphKernel(const LaunchContext& context, std::string kernel_name, std::size_t size, std::size_t iterations)
      : Kernel(context, std::move(kernel_name)), size_(static_cast<int>(size)), iterations_(iterations) {}

 private:
  void run() override;

  int size_;
  std::size_t iterations_;
};

/// Each channel's maximum, and at least 0.
class DilateKernel : public MorphKernel {
 public:
  DilateKernel(const LaunchContext& context, std::size_t size, std::size_t iterations = 1)
      : MorphKernel(context, "kernel_dilate", size, iterations) {}
};

/// Each channel's minimum, and at most 1.
class ErodeKernel : public MorphKernel {
 public:
  ErodeKernel(const LaunchContext& context, std::size_t size, std::size_t iterations = 1)
      : MorphKernel(context, "kernel_erode", size, iterations) {}
};

/// The mean a* and b* under the pixel's own lightness and alpha. Colours are clipped to 0 to 1.
class SaturationAverage : public MorphKernel {
 public:
  SaturationAverage(const LaunchContext& context, std::size_t size, std::size_t iterations = 1)
      : MorphKernel(context, "kernel_saturation_average", size, iterations) {}
};

}  // namespace vantorel
