#pragma once

#include "vantorel/framework/overlay/overlay_kernel.h"

namespace vantorel {

/// Lays a frame over the middle of the picture, cutting off what overhangs. Above and below a frame that is
/// too low, the two repeat like a strip of film. The destination must not be the source.
class OverscanOverlayKernel : public Kernel {
 public:
  using Options = OverlayOptions;

  OverscanOverlayKernel(const LaunchContext& context, Texture overlay, Options options = {});

 private:
  void setup(CommandEncoder& encoder) override;

  Texture overlay_;
  Options options_;
};

}  // namespace vantorel
