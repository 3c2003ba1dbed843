#pragma once

#include "vantorel/gpu/kernel.h"

namespace vantorel {

/// Blurs all four channels through half-float scratch, at a reduced resolution when the radius is wide.
/// Source and destination have the same size and may be the same texture. Radius 0 copies.
class FastBlur : public Kernel {
 public:
  enum class Mode { gaussian, quadratic_spline };

  FastBlur(const LaunchContext& context, float radius, Mode mode = Mode::gaussian);

  void set_radius(float radius);

 private:
  /// The taps of one side, merged in pairs that one interpolated read covers.
  struct Options {
    Memory weights;
    Memory offsets;
    int samples = 0;
    float scale = 1;
  };

  void run() override;
  void convolve(const Texture& input, const Texture& output);

  Mode mode_;
  Options options_;
};

}  // namespace vantorel
