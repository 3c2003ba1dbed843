/*
 * Sends the boost kernel the exposure compensation as it stands, the developer's sliders mapped
 * through their ranges, and the developer's switch, so exposure still reaches the kernel when the
 * developer is off.
 */
#include "vantorel/framework/stages/source_boost.h"

namespace vantorel {

SourceBoost::SourceBoost(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_vantorel_source_boost", state) {}

void SourceBoost::setup(CommandEncoder& encoder) {
  const states::Developer& developer = state().input.developer;
  encoder.set_own(state().input.camera.exposure.compensation, map_range(developer.contrast),
                  map_range(developer.midtone_point), map_range(developer.color_contrast),
                  map_range(developer.color_boost), developer.enabled);
}

}  // namespace vantorel
