/*
 * Gives the colour head kernel its filter and split toning amounts, in the order the kernel takes
 * them, so the two must change together.
 */
#include "vantorel/framework/stages/color_head.h"

namespace vantorel {

ColorHeadKernel::ColorHeadKernel(const LaunchContext& context, const State& state)
    : MaskedStage(context, "kernel_color_head", state) {}

void ColorHeadKernel::setup(CommandEncoder& encoder) {
  const states::ColorHead& head = state().print_options.color_head;
  const states::SplitToning& toning = state().print_options.toning;
  // Toning that is switched off is sent as three zeros, whatever its sliders say, as no flag for
  // it is passed.
  const auto tone = [&](const RangedValue& slider) { return toning.enabled ? map_range(slider) : 0.0f; };
  constexpr float full_compensation = 1;
  encoder.set_own(overscan_mask(), map_range(head.yellow), map_range(head.magenta), map_range(head.cyan),
                  full_compensation, map_range(head.preserve_exposure), tone(toning.shadows),
                  tone(toning.midtones), tone(toning.highlights), map_range(head.blending.opacity),
                  head.preserve_density ? VNTL_Color : VNTL_Normal);
}

}  // namespace vantorel
