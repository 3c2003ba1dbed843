/*
 * Draws an overlay centred at its own size, without the fitting that OverlayKernel does; the
 * overlay must not be null, and one larger than the destination gets a negative offset.
 */
#include "vantorel/framework/overscan/overscan_overlay_kernel.h"

namespace vantorel {

OverscanOverlayKernel::OverscanOverlayKernel(const LaunchContext& context, Texture overlay, Options options)
    : Kernel(context, "kernel_vantorel_overscan_overlay"), overlay_(std::move(overlay)), options_(options) {}

void OverscanOverlayKernel::setup(CommandEncoder& encoder) {
  encoder.set_own(overlay_, options_.opacity, options_.is_h_flipped, options_.is_v_flipped,
                  centring_offset(get_destination(), overlay_));
}

}  // namespace vantorel
