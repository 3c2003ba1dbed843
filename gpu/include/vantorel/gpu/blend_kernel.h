#pragma once

#include "vantorel/gpu/kernel.h"
#include "vantorel/gpu/kernels/types.h"

namespace vantorel {

/// Lays an overlay over the source. The textures may differ in size, and no mask means a white one.
class BlendKernel : public Kernel {
 public:
  BlendKernel(const LaunchContext& context, Texture overlay, Texture mask, float opacity,
              VNTL_BlendingMode mode = VNTL_Normal, VNTL_InterpolationMode int_mode = VNTL_Bilinear);

  void set_opacity(float opacity) { opacity_ = opacity; }
  void set_overlay(Texture overlay) { overlay_ = std::move(overlay); }

 private:
  void run() override;

  Texture overlay_;
  Texture overlay_mask_;
  float opacity_;
  VNTL_BlendingMode mode_;
  VNTL_InterpolationMode int_mode_;
};

}  // namespace vantorel
