#pragma once

#include "vantorel/gpu/kernel.h"

namespace vantorel {

/// Maps the edges of a picture, from 0 to 1: red for change along x, green along y, blue and alpha for both
/// at once.
class EdgesDetector : public Kernel {
 public:
  struct Options {
    float sharpness = 0;      ///< From 0 to 1: the picture is first blurred by 16 down to 1 pixel.
    float smoothing = 0;      ///< The radius by which the edges are blurred, in pixels.
    float radius = 0;         ///< The spacing of the derivative's taps, in pixels.
    float edge_strength = 0;  ///< The gain on the squared derivatives.
  };

  EdgesDetector(const LaunchContext& context, const Options& options)
      : Kernel(context, "kernel_derivative_edges"), options_(options) {}

 private:
  void run() override;

  Options options_;
};

}  // namespace vantorel
