#include "vantorel/framework/stages/gate_weave.h"

namespace vantorel {

GateWeaveKernel::GateWeaveKernel(const LaunchContext& context, const State& state)
    : Stage(context, "kernel_gate_weave", state) {}

void GateWeaveKernel::run() {
  TextureDesc desc = get_destination()->get_desc();
  desc.pixel_format = TextureDesc::PixelFormat::rgba32float;
  const Texture copy = desc.make(get_command_queue());
  PassKernel(context()).process(get_source(), copy);

  const states::GateWeave& pose = state().gate_weave;
  apply(copy, get_destination(), pose.scale, pose.translate_x, pose.translate_y, pose.angle);
}

}  // namespace vantorel
