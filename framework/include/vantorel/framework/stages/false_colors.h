#pragma once

#include "vantorel/framework/overlay/overlay_kernel.h"
#include "vantorel/framework/stages/stage.h"

namespace vantorel {

/// Shows each of 16 zones of luma in a colour of its own, with a legend at the picture's edge.
class FalseColorsKernel : public Stage {
 public:
  /// Takes the legend's orientation from the host settings.
  FalseColorsKernel(const LaunchContext& context, const State& state);

 private:
  void run() override;
  void paint_zones(const Texture& source);
  void draw_legend_part(Texture image, const Texture& source);

  OverlayKernel::Options legend_options_;
};

}  // namespace vantorel
