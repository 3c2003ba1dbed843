#pragma once

#include "vantorel/gpu/kernel.h"
#include "vantorel/gpu/kernels/types.h"

namespace vantorel {

struct OverlayOptions {
  float opacity = 1;
  bool is_h_flipped = false;
  bool is_v_flipped = false;
};

/// Draws an image over the middle of the picture, as large as fits with its proportions kept. Without an
/// image, or when it fits in less than a pixel, the picture is copied.
class OverlayKernel : public Kernel {
 public:
  using Options = OverlayOptions;

  OverlayKernel(const LaunchContext& context, Texture image, Options options, VNTL_InterpolationMode mode);

 private:
  void run() override;
  Texture fit_image() const;

  Texture image_;
  Options options_;
  VNTL_InterpolationMode mode_;
};

/// Where the first texel of an overlay lies when it is centred on a picture; negative when it overhangs.
math::float2 centring_offset(const Texture& picture, const Texture& overlay);

}  // namespace vantorel
