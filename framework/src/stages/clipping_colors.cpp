/*
 * Runs the clipping colours kernel with the low and high settings of the output state, bound when
 * the kernel is encoded.
 */
#include "vantorel/framework/stages/clipping_colors.h"

namespace vantorel {

ClippingColorsKernel::ClippingColorsKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_clipping_colors", state) {}

void ClippingColorsKernel::setup(CommandEncoder& encoder) {
  const states::ClippingColors& clipping = state().output.clipping_colors;
  encoder.set_own(clipping.low, clipping.high);
}

}  // namespace vantorel
