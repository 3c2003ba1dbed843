/*
 * Applies the lookup table that the cache gives for the input's camera profile and space, and
 * passes the picture through when there is none.
 */
#include "vantorel/framework/stages/camera_profile.h"

#include "vantorel/user/profile_cache.h"

namespace vantorel {

CameraProfileKernel::CameraProfileKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_vantorel_camera_profile", state) {}

void CameraProfileKernel::run() {
  const states::Input& input = state().input;
  if (const auto profile = CameraProfileCache::instance().get(context(), input.camera.profile, input.space)) {
    apply(get_source(), get_destination(), profile->get_lut()->get_texture());
  } else {
    pass_through();
  }
}

}  // namespace vantorel
