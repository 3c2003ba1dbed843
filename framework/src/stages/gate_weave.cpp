/*
 * Moves the picture by the state's scale, translation and angle, in two passes through a scratch
 * texture.
 */
#include "vantorel/framework/stages/gate_weave.h"

#include "vantorel/gpu/scratch.h"

namespace vantorel {

GateWeaveKernel::GateWeaveKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_gate_weave", state) {}

void GateWeaveKernel::run() {
  // The transform reads this copy while it writes the destination, so it never samples texels that
  // it has already overwritten.
  const Texture copy =
      make_scratch(get_command_queue(), get_destination(), 1, TextureDesc::PixelFormat::rgba32float);
  PassKernel(context()).process(get_source(), copy);

  const states::GateWeave& pose = state().gate_weave;
  apply(copy, get_destination(), pose.scale, pose.translate_x, pose.translate_y, pose.angle);
}

}  // namespace vantorel
