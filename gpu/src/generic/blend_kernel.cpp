#include "vantorel/gpu/blend_kernel.h"

#include <stdexcept>

namespace vantorel {

BlendKernel::BlendKernel(const LaunchContext& context, Texture overlay, Texture mask, float opacity,
                         VNTL_BlendingMode mode, VNTL_InterpolationMode int_mode)
    : Kernel(context, "kernel_blend"),
      overlay_(std::move(overlay)),
      overlay_mask_(std::move(mask)),
      opacity_(opacity),
      mode_(mode),
      int_mode_(int_mode) {}

void BlendKernel::run() {
  if (!overlay_) throw std::runtime_error("The blend has no overlay");
  // An absent mask is not read, but some texture must take its place.
  const bool has_mask = overlay_mask_ != nullptr;
  apply(get_source(), get_destination(), overlay_, has_mask, opacity_, mode_, int_mode_,
        has_mask ? overlay_mask_ : overlay_);
}

}  // namespace vantorel
